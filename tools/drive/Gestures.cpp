#include "tools/drive/Gestures.h"

#include <algorithm>

#include "classes/extensions/KVTMXTiledMap.h"
#include "classes/managers/GameManager.h"
#include "classes/scenes/GameLayer.h"

namespace halvane {
namespace {

/// A far spot is brought into view by a few drags across the screen, each left to settle before the next.
constexpr int kMostDragsToASpot = 12;
constexpr float kSettleSeconds = 0.3f;

KVTMXTiledMap* shipMap() {
    GameLayer* game = GameManager::gameLayer();
    return game && game->isRunning() ? game->getTileMap() : nullptr;
}

}  // namespace

bool bringIntoView(HeadlessHost& host, const std::function<Point()>& windowPoint) {
    const Size window = Director::shared().getWinSize();
    const Rect comfortable(window.at(0.2f, 0.2f), window * 0.6f);
    // A drag that begins on a button, such as another room's badge, is the button's and moves nothing; the next
    // one begins a little aside, as a player's would.
    constexpr Point kAsides[] = {{0, 0}, {0, 0.2f}, {0, -0.2f}, {0.2f, 0}, {-0.2f, 0}};
    std::size_t aside = 0;
    for (int drags = 0; drags < kMostDragsToASpot && !comfortable.containsPoint(windowPoint()); ++drags) {
        const Point middle = window.center() + window.at(kAsides[aside].x, kAsides[aside].y);
        const Point reach = window.at(0.4f, 0.4f);
        const Point before = windowPoint();
        const Point move = before - window.center();
        const Point step{std::clamp(-move.x, -reach.x, reach.x), std::clamp(-move.y, -reach.y, reach.y)};
        host.drag(middle - step * 0.5f, middle + step * 0.5f);
        host.wait(kSettleSeconds);
        if (windowPoint() == before) aside = (aside + 1) % std::size(kAsides);
    }
    return Rect({}, window).containsPoint(windowPoint());
}

std::optional<Point> windowPointOnMap(Point mapPoint) {
    KVTMXTiledMap* map = shipMap();
    if (!map) return std::nullopt;
    return map->convertToWorldSpace(mapPoint);
}

bool tapMapPoint(HeadlessHost& host, Point mapPoint) {
    if (!shipMap()) return false;
    const auto point = [&] { return windowPointOnMap(mapPoint).value_or(Point()); };
    if (!bringIntoView(host, point)) return false;
    host.tap(point());
    return true;
}

bool tapTile(HeadlessHost& host, Point tile) {
    KVTMXTiledMap* map = shipMap();
    if (!map || !map->validTileAt(tile)) return false;
    return tapMapPoint(host, map->centerForTileCoord(tile, map->layerNamed("Meta")));
}

}  // namespace halvane
