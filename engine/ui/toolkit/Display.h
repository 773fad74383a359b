#pragma once
// The window toolkit's leaves: graphs (shapes, or the place of a scene object), text fields
// and picture loaders.
#include <string>

#include "engine/math/Math.h"
#include "engine/render/Image.h"
#include "engine/runtime/Object.h"
#include "engine/text/Text.h"
#include "engine/ui/toolkit/Node.h"

namespace engine::toolkit {

// A rectangle, rounded rectangle, ellipse, capsule, regular polygon, star or ring; also the
// holder of an effect's scene object.
class Graph : public Node {
public:
    enum class Shape { Empty, Rect, RoundRect, Ellipse, Capsule, Polygon, Star, Ring };
    Shape shape = Shape::Empty;
    Color color = Color::White();
    float cornerRadius = 0;
    int sides = 5;            // Polygon corners, Star points
    float innerRatio = 0.5f;  // Star: inner radius over outer radius
    float ringWidth = 8;      // Ring: width of the band
    Color color2 = Color::Clear();  // when not clear: a vertical gradient from `color` (top) to this (foot)
    Color lineColor = Color::Clear();
    float lineSize = 0;

    void DrawRect(float w, float h, float lineWidth, const Color& line, const Color& fill);
    void DrawEllipse(float w, float h, const Color& fill);
    // Shows a scene object (a particle effect, say) at this graph's place: the object is kept
    // active while the graph is on stage and moved to the world point under the graph's centre,
    // and its renderers are drawn with the graph, at its place in the toolkit's order (over the
    // windows below, under the ones above), through the main camera's view instead of by the
    // cameras. Meshes are left out.
    void SetNativeObject(GameObject* go);
    GameObject* nativeObject() const;
    void UpdateNative();

    void Draw(const glm::mat3& toRoot, float alphaMul, int& order) override;

private:
    void DrawShape(const glm::mat3& toRoot, float alphaMul, int& order);
    void DrawNative(float alphaMul, int& order);
    Handle<GameObject> native_;
};

class TextField : public Node {
public:
    std::string text;
    text::TextStyle style;
    bool autoSize = false;  // width and height follow the text

    void SetText(std::string t);
    Vec2 textSize();
    void Draw(const glm::mat3& toRoot, float alphaMul, int& order) override;
};

// Shows a picture named by an address "ui://package/item" (a picture item of a package).
class Loader : public Node {
public:
    enum class Fill { None, Scale, ScaleFree };
    Fill fill = Fill::Scale;
    Color color = Color::White();
    void SetUrl(const std::string& url);
    const std::string& url() const { return url_; }
    render::ImagePtr image() const { return image_; }
    void Draw(const glm::mat3& toRoot, float alphaMul, int& order) override;

private:
    std::string url_;
    render::ImagePtr image_;
};

}  // namespace engine::toolkit
