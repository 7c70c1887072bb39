/*
 * Keeps a layer's cells in two parallel arrays with one row-by-row index: the raw ids with their
 * flip bits, and the sprites made so far. tileAt fills a sprite slot, setTile changes a cell
 * together with its sprite, and removeChild clears both, so the arrays stay in step. When drawing,
 * a cell without a sprite goes straight to the draw list, and one with a sprite is visited at the
 * same point in the loop. Both routes take their place from positionAt and their depth from
 * depthAt.
 */
#include "classes/extensions/KVTMXLayer.h"

#include "classes/ScreenMetrics.h"

namespace halvane {

namespace {

constexpr float kDefaultAlphaReference = 0.5f;

DrawList::Flips flipsOf(std::uint32_t cell) {
    return {(cell & kTileFlipHorizontal) != 0, (cell & kTileFlipVertical) != 0, (cell & kTileFlipDiagonal) != 0};
}

// A cell that holds flip flags but id 0 still counts as empty.
bool isEmpty(std::uint32_t cell) {
    return (cell & ~kTileFlipMask) == 0;
}

}  // namespace

KVTMXLayer::KVTMXLayer(const TmxMap& map, const TmxLayer& layer)
    : layerName_(layer.name),
      layerSize_(layer.width, layer.height),
      mapTileSize_(map.tileSize),
      orientation_(map.orientation),
      properties_(layer.properties),
      tiles_(layer.tiles),
      sprites_(layer.tiles.size()) {
    setContentSize(Size(layerSize_.width * mapTileSize_.width, layerSize_.height * mapTileSize_.height) /
                   contentScale());
    setOpacity(layer.opacity);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    readDepthProperties();

    if (const TmxTileset* tileSet = map.tilesetForLayer(layer)) {
        tileSet_ = *tileSet;
        setTexture(TextureCache::shared().addImage(tileSet->image));
        // The texture comes from the shared cache, so this setting also reaches other users of the
        // same image.
        if (getTexture()) getTexture()->setAntiAliased(false);
    }
}

void KVTMXLayer::readDepthProperties() {
    const Value& depth = properties_["cc_vertexz"];
    automaticDepth_ = depth.asString() == "automatic";
    if (automaticDepth_) {
        // With a depth for each cell, transparent pixels could still write depth and hide what is
        // drawn behind them later; the alpha test drops them.
        setAlphaTest(properties_["cc_alpha_func"].asFloat(kDefaultAlphaReference));
    } else {
        fixedDepth_ = depth.asInt();
    }
}

// By whole column and row: trunc(y x width + x) would carry a fraction of a row into the next one, and from the last
// row past the end.
std::size_t KVTMXLayer::indexOf(Point tile) const {
    // The tile must have passed validTileAt, since converting a negative float to an unsigned type
    // is undefined. In a layer ten wide, (3, 2.5) gives 2 x 10 + 3 = 23, where truncating the sum
    // would give 28.
    const auto whole = [](float value) { return static_cast<std::size_t>(value); };
    return whole(tile.y) * whole(layerSize_.width) + whole(tile.x);
}

std::uint32_t KVTMXLayer::tileGIDAt(Point tile, std::uint32_t* flags) const {
    // Outside the layer `flags` is left as it was, so a caller that reads it needs to set it
    // first.
    if (!validTileAt(tile)) return 0;
    const std::uint32_t cell = tiles_[indexOf(tile)];
    if (flags) *flags = cell & kTileFlipMask;
    return cell & ~kTileFlipMask;
}

bool KVTMXLayer::tileIsFlippedHorizontally(Point tile) const {
    return validTileAt(tile) && flipsOf(tiles_[indexOf(tile)]).x;
}

Sprite* KVTMXLayer::tileAt(Point tile) {
    if (tileGIDAt(tile) == 0) return nullptr;
    const std::size_t index = indexOf(tile);
    Sprite*& sprite = sprites_[index];
    if (!sprite) {
        sprite = Sprite::create();
        dressSprite(*sprite, tile, tiles_[index]);
        // The call names the base class because this class's own addChild does nothing. The cell
        // index becomes the sprite's tag.
        SpriteBatchNode::addChild(sprite, 0, static_cast<int>(index));
    }
    return sprite;
}

Sprite* KVTMXLayer::tileWithValidFlipAt(Point tile) {
    Sprite* sprite = tileAt(tile);
    if (sprite) sprite->setFlipX(tileIsFlippedHorizontally(tile));
    return sprite;
}

void KVTMXLayer::setTile(std::uint32_t gid, Point tile, std::optional<std::uint32_t> flags) {
    // Without flags the cell is stored unflipped, even if its sprite keeps an earlier turn.
    const std::uint32_t cell = gid | flags.value_or(0);
    if (isEmpty(cell)) return removeTileAt(tile);
    if (!validTileAt(tile)) return;

    const std::size_t index = indexOf(tile);
    if (tiles_[index] == cell) return;
    tiles_[index] = cell;
    Sprite* sprite = sprites_[index];
    if (sprite && flags) {
        dressSprite(*sprite, tile, cell);
    } else if (sprite) {
        showPicture(*sprite, cell);
    }
}

void KVTMXLayer::removeTileAt(Point tile) {
    if (!validTileAt(tile)) return;
    const std::size_t index = indexOf(tile);
    removeChild(sprites_[index]);
    // removeChild has already cleared a cell with a sprite, but it returns early on null, so a
    // cell without one is emptied here.
    tiles_[index] = 0;
}

void KVTMXLayer::removeChild(Node* child, bool cleanUp) {
    if (!child || child->getParent() != this) return;
    const auto slot = std::find(sprites_.begin(), sprites_.end(), child);
    // The slot is cleared before the base class lets go of the child: sprites_ holds plain
    // pointers, and this one could dangle once the sprite is released.
    if (slot != sprites_.end()) {
        *slot = nullptr;
        tiles_[static_cast<std::size_t>(slot - sprites_.begin())] = 0;
    }
    SpriteBatchNode::removeChild(child, cleanUp);
}

Point KVTMXLayer::positionAt(Point tile) const {
    const float width = mapTileSize_.width / contentScale();
    const float height = mapTileSize_.height / contentScale();
    const float rowsBelow = layerSize_.height - tile.y - 1;
    switch (orientation_) {
        // One column more moves half a tile right and half a tile down; one row more moves half a
        // tile left and half a tile down. With 10 by 10 tiles of 64 by 32 points, (0, 0) lies at
        // (288, 288) and (9, 9) at (288, 0).
        case TmxMap::kIsometric:
            return {width / 2 * (layerSize_.width + tile.x - tile.y - 1),
                    height / 2 * (layerSize_.height * 2 - tile.x - tile.y - 2)};
        case TmxMap::kHexagonal:
            // Columns overlap by a quarter, and every odd one sits half a tile lower.
            return {tile.x * width * 0.75f, (rowsBelow - std::fmod(tile.x, 2.0f) / 2) * height};
        case TmxMap::kOrthogonal: break;
    }
    return {tile.x * width, rowsBelow * height};
}

float KVTMXLayer::depthAt(Point tile) const {
    if (!automaticDepth_) return static_cast<float>(fixedDepth_);
    if (orientation_ != TmxMap::kIsometric) return tile.y - layerSize_.height;
    // Depth grows towards the bottom of the screen: in a 10 by 10 layer, (0, 0) gets -20 and (9,
    // 9) gets -2.
    return tile.x + tile.y - layerSize_.width - layerSize_.height;
}

void KVTMXLayer::showPicture(Sprite& sprite, std::uint32_t cell) const {
    if (getTexture()) sprite.setDisplayFrame(SpriteFrame::create(getTexture(), tileSet_->rectForGid(cell)));
}

void KVTMXLayer::dressSprite(Sprite& sprite, Point tile, std::uint32_t cell) const {
    showPicture(sprite, cell);
    // A fractional tile shares the sprite of its whole cell, so the fraction must not shift that
    // sprite.
    const Point wholeTile(std::floor(tile.x), std::floor(tile.y));
    const Point corner = positionAt(wholeTile);
    sprite.setVertexZ(depthAt(wholeTile));

    const DrawList::Flips flips = flipsOf(cell);
    if (flips.diagonal) {
        // Swapping the axes is a quarter turn about the centre, mirrored or not.
        const Size size = sprite.getContentSize();
        sprite.setAnchorPoint({0.5f, 0.5f});
        // The turned picture covers its height across and its width upwards, so its centre lies
        // half of each from the corner. A 64 by 32 picture is centred at corner + (16, 32).
        sprite.setPosition(corner + Point(size.height / 2, size.width / 2));
        sprite.setRotation(flips.x ? 90 : 270);
        // Diagonal with horizontal alone is a plain turn by 90 degrees; with both other flags the
        // same turn is also mirrored. Diagonal alone is 270 degrees mirrored, and with vertical
        // alone 270 degrees plain.
        sprite.setFlipX(flips.x == flips.y);
        sprite.setFlipY(false);
    } else {
        sprite.setAnchorPoint({0, 0});
        sprite.setPosition(corner);
        sprite.setRotation(0);
        sprite.setFlipX(flips.x);
        sprite.setFlipY(flips.y);
    }
}

/// The columns of a row whose pictures can reach into the view.
KVTMXLayer::ColumnRange KVTMXLayer::visibleColumns(int row, const Rect& view) const {
    float first = 0;
    float last = layerSize_.width - 1;
    if (orientation_ == TmxMap::kIsometric) {
        // Each column lies one step further right and one step further down.
        const Point start = positionAt({0, row});
        const Size step = mapTileSize_ / (2 * contentScale());
        // The larger side is used both ways because a diagonal flip swaps width and height.
        const float reach = std::max(tileSet_->tileSize.width, tileSet_->tileSize.height) / contentScale();
        // The bounds solve for the column at which a picture enters or leaves the view. Starting
        // from the whole row's limits keeps the result inside the layer, whatever the view.
        first = std::max({first, (view.minX() - reach - start.x) / step.width, (start.y - view.maxY()) / step.height});
        last = std::min({last, (view.maxX() - start.x) / step.width, (start.y + reach - view.minY()) / step.height});
    }
    if (first > last) return {};
    // Both bounds are at least 0 here, so the casts round down: 2.6 to 5.3 gives columns 2 to 5,
    // with an end of 6.
    return {static_cast<int>(first), static_cast<int>(last) + 1};
}

void KVTMXLayer::drawCell(DrawList& list, const DrawContext& context, Point tile, std::uint32_t cell) const {
    const Rect source = tileSet_->rectForGid(cell);
    const DrawList::Flips flips = flipsOf(cell);
    const Size size = flips.diagonal ? Size(source.size.height, source.size.width) : source.size;

    DrawContext atDepth = context;
    // The cell's depth adds to the depth already in the context, in a copy, so the next cell
    // starts afresh.
    atDepth.depth += depthAt(tile);
    list.addPicture(atDepth, *getTexture(), source, {positionAt(tile), size / contentScale()}, flips);
}

// Sprites take their cell's turn, so that asking for a tile never changes what covers what.
void KVTMXLayer::drawContents(DrawList& list, const DrawContext& own, const DrawContext& inherited) const {
    // The constructor sets a texture only along with a tile set, so this check also guards the
    // uses of tileSet_ below.
    if (!getTexture()) return;
    const Rect view = list.visibleRect(own);
    for (int row = 0; row < static_cast<int>(layerSize_.height); ++row) {
        const ColumnRange columns = visibleColumns(row, view);
        std::size_t index = indexOf({columns.first, row});
        for (int column = columns.first; column < columns.end; ++column, ++index) {
            const std::uint32_t cell = tiles_[index];
            if (isEmpty(cell)) continue;
            if (const Sprite* sprite = sprites_[index]) {
                sprite->visit(list, inherited);
            } else {
                drawCell(list, own, {column, row}, cell);
            }
        }
    }
}

}  // namespace halvane
