// Bakes ships as they are seen from outside: the player's in every paint, and those that missions meet.
#pragma once

#include "tools/bake/core/Family.h"
#include "tools/bake/space/Design.h"

namespace bake::space {

class Shipyard {
public:
    explicit Shipyard(Bakery& bakery);

    void bakePlayerShips() const;
    void bakeOtherShips() const;
    void bakeShield() const;
    /// The ship that `name` names, holed and cold, at a fraction of its usual size.
    Image hulk(const Source& name, float size) const;

private:
    void bakePlayerShip(const std::string& name, const Source& source, const Source& paints) const;
    void bakeOtherShip(const std::string& id, const Source& source) const;
    void bakePieces(const std::string& name, const Image& ship, const Where& where) const;
    Image portrait(const Source& source, float size, bool underWay) const;
    Image scan(const Source& source) const;

    Bakery& bakery_;
    Kit kit_;
    Source ships_;
};

}  // namespace bake::space
