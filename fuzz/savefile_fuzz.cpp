// Any file content must read back as a record or be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/data/SaveMgr.h"

namespace {
struct Record {
    std::vector<int> cells = std::vector<int>(100, -1);
    int score = 0;
    std::string name;
    std::vector<std::vector<float>> grid;
    SAVE_RECORD(Record, cells, score, name, grid)
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto r = SaveMgr::Parse<Record>(text, &error);
    if (r) {
        nlohmann::ordered_json back = *r;
        (void)back.dump();
    }
    return 0;
}
