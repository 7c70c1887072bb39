/*
 * Runs one line of a drive script against the headless host. The line is split into words, the
 * first picks a command from a table, and the handler takes its arguments off the front of the
 * shared word list, so the order of the take calls is the order of the words on the line. A bad
 * line or an unmet expectation ends in std::runtime_error. Commands that look for a target or
 * touch the screen first wait for a scene change to finish.
 */
#include "tools/drive/Script.h"

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <stdexcept>

#include "classes/Common.h"
#include "tools/drive/Gestures.h"

namespace halvane {
namespace {

constexpr float kDefaultTimeLimit = 10;

void require(bool condition, const std::string& problem) {
    if (!condition) throw std::runtime_error(problem);
}

}  // namespace

void Script::runLine(const std::string& line) {
    const std::map<std::string, std::function<void()>> commands{
        {"wait", [this] { host_.wait(takeNumber()); }},
        {"expect", [this] { expect(); }},
        {"expect-no", [this] { expectNo(); }},
        {"tap", [this] { tap(); }},
        {"tap-tile", [this] { tapTile(); }},
        {"drag", [this] { drag(); }},
        {"pinch", [this] { host_.pinch(takeNumber()); }},
        {"key", [this] { key(); }},
        {"type", [this] { type(); }},
        {"background", [this] { host_.background(); }},
        {"foreground", [this] { host_.foreground(); }},
        {"lose-context", [this] { host_.loseContext(); }},
        {"monkey", [this] { monkey_.play(static_cast<int>(takeNumber())); }},
        {"dump", [this] { out_ << host_.dump(); }},
        {"screenshot", [this] { screenshot(); }},
    };
    // Replacing the whole list drops words left over from an earlier line that threw.
    words_ = split(line);
    if (words_.empty()) return;
    const auto command = commands.find(takeWord().text);
    require(command != commands.end(), "unknown command");
    command->second();
    // Checked after the handler has run, so a line with a surplus word still acts on the game
    // before it throws.
    require(words_.empty(), "too many words");
}

std::vector<Script::Word> Script::split(const std::string& line) {
    constexpr const char* kBlanks = " \t\r";
    std::vector<Word> words;
    // A # starts a comment only where a word would begin: a#b stays one word, and "#1" in quotes
    // is text.
    for (auto at = line.find_first_not_of(kBlanks); at != std::string::npos && line[at] != '#';) {
        const bool quoted = line[at] == '"';
        if (quoted) ++at;
        const auto end = quoted ? line.find('"', at) : line.find_first_of(kBlanks, at);
        require(!quoted || end != std::string::npos, "a quote is not closed");
        // For an unquoted last word end is npos, and substr cuts the oversized length down to the
        // rest of the line.
        words.push_back({line.substr(at, end - at), quoted});
        at = end == std::string::npos ? end : line.find_first_not_of(kBlanks, end + 1);
    }
    return words;
}

Script::Word Script::takeWord() {
    require(!words_.empty(), "a word is missing");
    Word word = words_.front();
    words_.erase(words_.begin());
    return word;
}

// Quotes force text: tap "12" looks for the text 12, while a bare 12 is read as a coordinate.
bool Script::nextIsNumber() const {
    return !words_.empty() && !words_[0].quoted &&
           words_[0].text.find_first_not_of("-.0123456789") == std::string::npos;
}

float Script::takeNumber() {
    require(nextIsNumber(), "a number is missing");
    return Value(takeWord().text).asFloat();
}

float Script::takeTimeLimit() {
    return words_.empty() ? kDefaultTimeLimit : takeNumber();
}

Point Script::takePoint() {
    if (!nextIsNumber()) return await(takeWord(), kDefaultTimeLimit).box.center();
    const float x = takeNumber();
    return Director::shared().convertToWindow({x, takeNumber()});
}

std::optional<HeadlessHost::Visible> Script::find(const Word& target) const {
    return target.quoted ? host_.findText(target.text) : host_.findPicture(target.text);
}

HeadlessHost::Visible Script::await(const Word& target, float seconds) {
    std::optional<HeadlessHost::Visible> found;
    // The result is left unused because found already tells whether the target turned up in time.
    host_.waitUntil([&] { return !Director::shared().isChangingScene() && (found = find(target)); }, seconds);
    if (!found) throw std::runtime_error("not on screen: " + target.text);
    return *found;
}

void Script::awaitInput() {
    host_.waitUntil([] { return !Director::shared().isChangingScene(); });
}

void Script::expect() {
    const Word target = takeWord();
    await(target, takeTimeLimit());
}

void Script::expectNo() {
    const Word target = takeWord();
    // With no limit given the target must be gone at once, unlike expect, which allows ten
    // seconds.
    const float seconds = words_.empty() ? 0 : takeNumber();
    awaitInput();
    require(host_.waitUntil([&] { return !find(target); }, seconds), "on screen: " + target.text);
}

void Script::tap() {
    awaitInput();
    // tap 100 200 hits a point, while tap "OK" 3 waits up to three seconds for that text.
    if (nextIsNumber()) return host_.tap(takePoint());
    const Word target = takeWord();
    host_.tap(await(target, takeTimeLimit()).box.center());
}

void Script::tapTile() {
    const float column = takeNumber();
    const Point tile{column, takeNumber()};
    awaitInput();
    require(halvane::tapTile(host_, tile), "no such tile on screen, or it cannot be brought into the window");
}

void Script::drag() {
    awaitInput();
    // Taken in its own statement, since C++ leaves the evaluation order of call arguments open and
    // the two points could swap.
    const Point from = takePoint();
    host_.drag(from, takePoint());
}

void Script::key() {
    awaitInput();
    host_.key(static_cast<int>(takeNumber()));
}

void Script::type() {
    require(host_.type(takeWord().text), "no text box is open");
}

void Script::screenshot() {
    require(host_.screenshot(takeWord().text), "cannot take or write the screenshot");
}

}  // namespace halvane
