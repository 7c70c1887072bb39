// A candidate for hire: the names and looks from which a crew member is made.
#pragma once

#include "classes/Common.h"
#include "classes/objects/HVResource.h"

namespace halvane {

// Holds plain values and checks none of them: empty or unknown texts are stored as given.
class CrewMemberType : public Object {
public:
    // All six parameters are strings, so the compiler can't notice a swapped pair; gender comes
    // before race here, though the fields below are declared the other way round.
    static CrewMemberType* create(std::string firstName, std::string lastName, std::string gender, std::string race,
                                  std::string skin, std::string uniform);

    // Put together anew at each call, so it follows the setters. The space stays even when a part
    // is empty: "Ann" without a last name gives "Ann ".
    std::string name() const { return formatText("%s %s", firstName_, lastName_); }

    const HVResource& getSkillLevels() const { return skillLevels_; }
    void setSkillLevels(const HVResource& levels) { skillLevels_ = levels; }
    const std::string& getFirstName() const { return firstName_; }
    void setFirstName(std::string text) { firstName_ = std::move(text); }
    const std::string& getLastName() const { return lastName_; }
    void setLastName(std::string text) { lastName_ = std::move(text); }
    const std::string& getRace() const { return race_; }
    void setRace(std::string text) { race_ = std::move(text); }
    const std::string& getRaceName() const { return raceName_; }
    void setRaceName(std::string text) { raceName_ = std::move(text); }
    const std::string& getGender() const { return gender_; }
    void setGender(std::string text) { gender_ = std::move(text); }
    const std::string& getSkin() const { return skin_; }
    void setSkin(std::string text) { skin_ = std::move(text); }
    const std::string& getUniform() const { return uniform_; }
    void setUniform(std::string text) { uniform_ = std::move(text); }

private:
    HVResource skillLevels_;
    std::string firstName_;
    std::string lastName_;
    std::string race_;
    // create() takes no race name, and setRace() doesn't touch this one, so whoever sets another
    // race must call setRaceName() too.
    std::string raceName_ = "Human";
    std::string gender_;
    std::string skin_;
    std::string uniform_;
};

}  // namespace halvane
