#pragma once

#include "engine/render/RenderPass.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class TextCache;
class UiTextureLibrary;
struct Viewport;

// The root of a user interface: a 720 x 1280 reference-unit area drawn over the field, scaled to
// the engine's viewport (the letterboxed picture). Canvas units have their origin at the bottom
// left, +y up, like screen positions. The canvas root's own frame is centred on the area, so an
// element's Transform::position() (with the root at the top level, untouched) is its place in
// reference units from the centre of the screen.
//
// While active, the canvas is a render pass of the engine: it draws its subtree in hierarchy
// order (an element before its children, siblings in order), skipping inactive objects and
// disabled graphics. It works without any renderer too: layout, hit tests and clicks need none.
//
// Pictures and fonts come from a texture library and a text cache, its own unless shared ones are
// set (the shared ones must outlive the canvas).
class Canvas : public Component, public RenderPass {
  public:
    Canvas();
    ~Canvas() override;

    // Canvases draw in ascending order; presses reach the topmost first. Equal orders: the canvas
    // activated later is on top.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    UiTextureLibrary& textures();
    void SetTextureLibrary(UiTextureLibrary* library) { sharedTextures_ = library; }
    TextCache& texts();
    void SetTextCache(TextCache* cache) { sharedTexts_ = cache; }

    int order() const override { return sortingOrder_; }
    void Draw(SDL_Renderer* renderer, const Viewport& viewport) override;

    // The topmost element of this canvas under a point in canvas units that takes presses: an
    // active element with an enabled raycast-target graphic, button or scroll view, inside every
    // RectMask above it, not under a canvas group that lets presses through. nullptr for none.
    GameObject* Raycast(Vector2 canvasPoint) const;

    // The canvas an element belongs to (the nearest canvas root above it, or itself).
    static Canvas* Of(const GameObject& element);
    // Active canvases, topmost first.
    static const std::vector<Canvas*>& ActiveCanvases();

    static Vector2 ScreenToCanvas(Vector2 screen, const Viewport& viewport);
    static Vector2 CanvasToScreen(Vector2 canvas, const Viewport& viewport);

  protected:
    // Resets the root's transform: the canvas frame is fixed.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Register();
    void Unregister();

    int sortingOrder_ = 0;
    bool registered_ = false;
    UiTextureLibrary* sharedTextures_ = nullptr;
    TextCache* sharedTexts_ = nullptr;
    std::unique_ptr<UiTextureLibrary> ownTextures_;
    std::unique_ptr<TextCache> ownTexts_;
    std::vector<SDL_Vertex> vertices_;
};

// An element's name for scripts: the names of its ancestors below the canvas root and its own,
// joined by '/' ("play/pause"). The canvas root itself is "".
std::string ElementPath(const GameObject& element);

}  // namespace engine
