/*
 * Builds a candidate for hire from six texts, moving each into its field; the race name and skill
 * levels keep their defaults until their setters are called.
 */
#include "classes/characters/CrewMemberType.h"

namespace halvane {

CrewMemberType* CrewMemberType::create(std::string firstName, std::string lastName, std::string gender,
                                       std::string race, std::string skin, std::string uniform) {
    auto* type = make<CrewMemberType>();
    type->firstName_ = std::move(firstName);
    type->lastName_ = std::move(lastName);
    type->gender_ = std::move(gender);
    type->race_ = std::move(race);
    type->skin_ = std::move(skin);
    type->uniform_ = std::move(uniform);
    return type;
}

}  // namespace halvane
