/*
 * Supplies readable type names for log and error texts by demangling the compiler's.
 */
#include "core/helpers/Singleton.h"

#include "core/messages/EventController.h"

namespace TolvaneFrameWork::singleton_detail {
std::string TypeName(const std::type_info& t) { return bus_detail::Demangle(t.name()); }
}  // namespace TolvaneFrameWork::singleton_detail
