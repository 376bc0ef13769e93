#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Prefab.h"
#include "platform/Vec2.h"

namespace session {

// A custom property of a map or an object, as Tiled wrote it.
struct TiledProperty {
    std::string name;
    std::string type = "string";  // bool, int, float, string, color, file, object, class
    std::string propertyType;     // the project's custom type (an enum or a class), if any
    nlohmann::json value;
};

enum class TiledShape { Rectangle, Ellipse, Point, Polygon, Polyline };

// An object of an object layer, in Tiled's pixels (y down) with the offsets of its layers applied.
struct TiledObject {
    int id = 0;
    std::string name;
    std::string type;
    std::string layer;  // name of the object layer it is on
    TiledShape shape = TiledShape::Rectangle;
    float x = 0, y = 0;          // rectangle and ellipse: top-left corner; else the object's origin
    float width = 0, height = 0;
    float rotation = 0;          // degrees, clockwise on screen, about (x, y)
    bool visible = true;
    std::vector<engine::Vec2> points;  // polygon and polyline, relative to (x, y)
    std::vector<TiledProperty> properties;

    const TiledProperty* property(const std::string& name) const;
    std::string label() const;  // "Name (id 3)" (the type when unnamed), for messages
};

// A level map: its size in pixels, the map's own properties and every object of its object layers.
struct TiledMap {
    std::string file;
    float pixelWidth = 0, pixelHeight = 0;
    std::vector<TiledProperty> properties;
    std::vector<TiledObject> objects;  // layers bottom to top, each layer's objects in order

    const TiledObject* object(int id) const;
};

// What a level map may hold. No real level comes near these; they keep a hostile map from
// exhausting the stack, the memory or the physics' float range.
constexpr int kMaxMapPixels = 100000;        // width and height of the map, in pixels
constexpr float kMaxCoordinate = 1e6f;       // any position, size, offset or point, in pixels
constexpr float kMaxRotation = 36000.f;      // degrees
constexpr std::size_t kMaxObjects = 10000;   // objects of a whole map
constexpr std::size_t kMaxPoints = engine::kMaxShapePoints;  // points of one polygon or polyline
constexpr std::size_t kMaxProperties = 1000; // custom properties of the map or one object
constexpr int kMaxGroupDepth = 16;           // group layers inside group layers
constexpr std::size_t kMaxTemplates = 256;   // object templates one map names

// Gives the text of a file the map names (an object template, its tileset) by its path under the
// assets; nullopt when there is no such file.
using TiledFileReader = std::function<std::optional<std::string>(const std::string& path)>;

// Reads Tiled's JSON map format (.tmj). nullopt, with each problem in `errors`, when the text is
// not a map that a level can be made of (not JSON, tile layers, tile objects, infinite maps, ...).
// An object made from a Tiled object template (JSON, .tj) takes the template's values under its
// own, read through `read`; without a reader a template is an error. A template's picture (a
// tile of its tileset) is only the editor's: placed by its top-left corner it stands for a
// rectangle of its size, placed by any other anchor (the tileset's object alignment) for a point.
std::optional<TiledMap> ParseTiledMap(const std::string& text, const std::string& file,
                                      std::vector<engine::PrefabError>& errors, const TiledFileReader& read = {});

}  // namespace session
