/// The language of drive scripts: one command to a line, acting on the game only as a player can.
/// docs/testing.md lists the commands.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/headless/HeadlessHost.h"
#include "tools/drive/Monkey.h"

namespace halvane {

class Script {
public:
    Script(HeadlessHost& host, std::uint32_t seed, std::ostream& out) : host_(host), monkey_(host, seed), out_(out) {}

    /// Throws std::runtime_error, saying what went wrong, when the line is none of ours or does not come true.
    void runLine(const std::string& line);

private:
    struct Word {
        std::string text;
        bool quoted = false;
    };

    static std::vector<Word> split(const std::string& line);
    Word takeWord();
    bool nextIsNumber() const;
    float takeNumber();
    float takeTimeLimit();
    /// A pair of numbers, or the middle of a target once it is there.
    engine::Point takePoint();
    std::optional<HeadlessHost::Visible> find(const Word& target) const;
    HeadlessHost::Visible await(const Word& target, float seconds);
    void awaitInput();

    void expect();
    void expectNo();
    void tap();
    void tapTile();
    void drag();
    void key();
    void type();
    void screenshot();

    HeadlessHost& host_;
    Monkey monkey_;
    std::ostream& out_;
    std::vector<Word> words_;  // what is left of the line
};

}  // namespace halvane
