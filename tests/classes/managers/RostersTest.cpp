// The scientists, the allies who are not crew and who is listed at all, kept beside the lists through every change of
// post and of the lists.
#include "classes/characters/Sentry.h"
#include "classes/helpers/LOSHelper.h"
#include "classes/managers/MissionManager.h"
#include "tests/support/CrewTest.h"
#include "tests/support/ShipTest.h"

namespace halvane {
namespace {

// Works out each roster afresh by scanning the manager's crew and character lists, then compares
// it with the roster the manager hands out. The tests can therefore repeat one check after any
// step, without a hand-written expectation for each.
class RostersTest : public CrewTest {
protected:
    /// The rosters as the lists give them now, in list order.
    std::vector<const Character*> scientistsByList() const {
        std::vector<const Character*> scientists;
        for (const CrewMember* crew : game->getCrewMembers()) {
            if (crew->getAssignmentType() == kAssignmentSci) scientists.push_back(crew);
        }
        return scientists;
    }
    std::vector<const Character*> alliesByList() const {
        // The crew list is taken by reference once, and the lambda below looks up every character
        // in it.
        const auto& crew = game->getCrewMembers();
        std::vector<const Character*> allies;
        for (const Character* character : game->getCharacters()) {
            // Crew members can stand on the character list too, so being friendly is not enough to
            // make an ally. Membership is decided by comparing pointers, not names.
            const bool isCrew = std::any_of(crew.begin(), crew.end(), [&](const auto& c) { return c == character; });
            if (!character->getIsEnemy() && !isCrew) allies.push_back(character);
        }
        return allies;
    }
    template <class List>
    static std::vector<const Character*> members(const List& roster) {
        // Copies a roster, whatever its element type, into plain character pointers, so that
        // rosters of different types compare with the same kind of vector.
        return {roster.begin(), roster.end()};
    }
    // Comparing whole vectors checks the order and catches duplicates as well as missing entries.
    // The loop proves one direction only, that everyone on the list counts as listed. That the
    // dead no longer do is checked separately in the test.
    void expectRostersFollowTheLists(const std::string& after) {
        EXPECT_EQ(members(game->getScientists()), scientistsByList()) << "the scientists, after " << after;
        EXPECT_EQ(members(game->getAlliesNotCrew()), alliesByList()) << "the allies, after " << after;
        for (const Character* character : game->getCharacters()) {
            EXPECT_TRUE(game->isListed(character)) << character->getFirstName() << ", after " << after;
        }
    }

    HVRoom* build(const std::string& id) { return buildInFirstSlot(*game, *layer, id); }

    // The new character is friendly but never hired, which is what puts it among the allies. It is
    // returned as a Ref because the test still asks for its parent after its death.
    Ref<Character> ally(Point tile) {
        Character* friendly = CharacterManager::sharedManager()->createCharacterWithDict(
            Value::dict({{"race", "antorian_green"}, {"is_enemy", false}}), layer, layer->getTileMap());
        friendly->setPosition(center(tile));
        host.step();
        return friendly;
    }
};

TEST_F(RostersTest, EveryChangeOfPostAndOfTheListsIsFollowedInListOrder) {
    expectRostersFollowTheLists("the start");
    const Ref<CrewMember> first = hire(lane(0), kAssignmentSci);
    const Ref<CrewMember> second = hire(lane(1));
    const Ref<CrewMember> third = hire(lane(2), kAssignmentSci);
    expectRostersFollowTheLists("hiring");
    // Two of the three were hired for science. The count keeps the comparison above from passing
    // on two empty lists.
    ASSERT_EQ(game->getScientists().size(), 2u);

    HVRoom* lab = build("lab");
    ASSERT_NE(lab, nullptr);
    second->assignToRoom(lab);
    expectRostersFollowTheLists("a post in the lab");
    // The second member took up science last but stands between the others, as on the crew list. A
    // roster that merely appended newcomers would give first, third, second.
    EXPECT_EQ(members(game->getScientists()), (std::vector<const Character*>{first, second, third}));
    first->assignToRoom(room("engine"));
    expectRostersFollowTheLists("a move from science to the engine room");
    third->leaveRoom();
    expectRostersFollowTheLists("leaving a post");
    // Changes the kind of post directly, without going through a room.
    first->setAssignmentType(kAssignmentSci);
    expectRostersFollowTheLists("a new kind of post");

    const Ref<Character> friendly = ally(lane(3));
    const Ref<Character> boarder = dummy(lane(5));
    const Ref<Sentry> sentry = CharacterManager::sharedManager()->createSentry(layer, layer->getTileMap());
    sentry->setPosition(center(lane(6)));
    host.step();
    expectRostersFollowTheLists("a friend, a boarder and a sentry came aboard");
    // The boarder is missing because it is an enemy, while the sentry counts as an ally.
    EXPECT_EQ(members(game->getAlliesNotCrew()), (std::vector<const Character*>{friendly, sentry.get()}));

    second->setInvulnerable(false);
    second->kill();
    // A death takes the character away only after some steps, so the lists are compared once it
    // has lost its parent.
    ASSERT_TRUE(host.waitUntil([&] { return !second->getParent(); }, 5));
    expectRostersFollowTheLists("a scientist's death");
    EXPECT_FALSE(game->isListed(second)) << "the dead scientist is still counted among the characters";
    friendly->kill();
    ASSERT_TRUE(host.waitUntil([&] { return !friendly->getParent(); }, 5));
    expectRostersFollowTheLists("a friend's death");
    EXPECT_FALSE(game->isListed(friendly));

    MissionManager::sharedManager()->crewRemoveWithEvent(Value::dict());
    expectRostersFollowTheLists("the script took the last crew member off the crew list");
    // The third member is off the crew list but still a friendly character, so it turns into an
    // ally. It comes before the sentry because it stands earlier on the character list.
    EXPECT_EQ(members(game->getAlliesNotCrew()), (std::vector<const Character*>{third, sentry.get()}));

    // Puts a scientist at a post before saving, so that the roster after loading has someone to
    // show.
    first->assignToRoom(lab);
    expectRostersFollowTheLists("a post in the lab again");
    ASSERT_TRUE(game->saveGameWithIndex(1));
    ASSERT_TRUE(game->loadGameWithIndex(1));
    // The fixture's layer still points to the old game here and serves only to tell the new layer
    // apart from it.
    ASSERT_TRUE(host.waitUntil([&] { return GameManager::gameLayer() && GameManager::gameLayer() != layer; }, 5));
    host.wait(1);
    expectRostersFollowTheLists("loading");
    EXPECT_FALSE(game->getScientists().empty()) << "the scientist was saved at its post";

    game->resetManager();
    expectRostersFollowTheLists("the reset");
    EXPECT_TRUE(game->getScientists().empty());
}

TEST_F(RostersTest, OfEquallyNearAlliesTheOneListedFirstIsFound) {
    const Ref<Character> boarder = dummy(lane(3));
    const Ref<Character> west = ally(lane(1));
    const Ref<Character> east = ally(lane(5));
    // The distances must match exactly. Otherwise the nearer ally would win and the order of the
    // list would not be tested at all.
    ASSERT_EQ(boarder->getPosition().distanceTo(west->getPosition()),
              boarder->getPosition().distanceTo(east->getPosition()));
    EXPECT_EQ(LOSHelper::allyNearEnemy(boarder, 10, layer->getTileMap()), west);
    EXPECT_EQ(LOSHelper::friendNearOmniscientEnemy(boarder, 10, layer->getTileMap()), west);

    // Lists in the other order: the answer follows them.
    auto& characters = game->getCharacters();
    auto westAt = std::find(characters.begin(), characters.end(), west);
    auto eastAt = std::find(characters.begin(), characters.end(), east);
    // Swaps the two in place, through the reference to the manager's own list. The manager is then
    // told by rostersChanged, since no method of its own made the change.
    std::iter_swap(westAt, eastAt);
    game->rostersChanged();
    EXPECT_EQ(LOSHelper::allyNearEnemy(boarder, 10, layer->getTileMap()), east);
    EXPECT_EQ(LOSHelper::friendNearOmniscientEnemy(boarder, 10, layer->getTileMap()), east);
}

}  // namespace
}  // namespace halvane
