/*
 * Walks a script's YAML alongside the grammar and builds the matching Plist. Events go through
 * addEvents, which splices in routines, and each field goes through value, which picks a reader by
 * kind and comes back to itself for records, lists and tables. Names end up in noteName, which
 * sorts them into those local to the script and those that the bakery must hear of. Local names
 * can be mentioned before they are defined, so checkLocalNames has to be called after the whole
 * script is read. The Campaign is shared between scripts, while the call site, definitions and
 * mentions belong to one Script.
 */
#include "tools/bake/missions/Script.h"

#include <fmt/format.h>

namespace bake {
namespace {

// Ends the kind of a field that must be given: "text!" is a required field of kind "text".
constexpr char kRequiredMark = '!';

// What the game gives a new crew member that a script leaves out.
constexpr const char* kDefaultGender = "male";
constexpr const char* kDefaultSkin = "black_black";
constexpr const char* kDefaultRaceName = "Human";
constexpr const char* kCaptainId = "crew_captain";

// Fills the first "<>" of the pattern: "a_<>" with "b" gives "a_b". The pattern must contain one,
// as replace throws std::out_of_range when find returns npos.
std::string filled(std::string pattern, const std::string& name) {
    return pattern.replace(pattern.find("<>"), 2, name);
}

/// The lines that a text takes when it is wrapped between words.
int linesNeeded(const std::string& text, size_t lettersPerLine) {
    int lines = 1;
    size_t used = 0;
    for (const std::string& word : split(text, ' ')) {
        const size_t withWord = used == 0 ? word.size() : used + 1 + word.size();
        if (withWord > lettersPerLine) ++lines;
        used = withWord > lettersPerLine ? word.size() : withWord;
    }
    return lines;
}

bool lists(const Source& list, const std::string& name) {
    return std::any_of(list.items().begin(), list.items().end(),
                       [&](const Source& item) { return item.text() == name; });
}

/// `given` says whether the source has a key.
void checkRequired(const Source& source, const Source& fields, const std::function<bool(const std::string&)>& given) {
    // The caller answers for the keys because an event's first field may be given under the
    // event's type, where a plain lookup by the field's name would miss it.
    for (const auto& [key, kind] : fields.entries()) {
        if (kind.text().ends_with(kRequiredMark) && !given(key)) source.fail(fmt::format("\"{}\" is missing", key));
    }
}

}  // namespace

Plist Script::events(const Source& list) {
    Plist out = Plist::array();
    addEvents(list, out);
    return out;
}

// Appends to the caller's array instead of returning one, so that a routine's events land in the
// same flat list at the place of the call.
void Script::addEvents(const Source& list, Plist& out) {
    if (!list.isList()) list.fail("a list of events is expected");
    for (const Source& item : list.items()) {
        if (item.isMap() && item.has("do")) {
            addRoutine(item, out);
        } else {
            out.add(event(item));
        }
    }
}

// Replaces a call by the routine's events with its blanks filled in. The call must give a value
// for each name in "takes" and may have no other key than these and "do".
void Script::addRoutine(const Source& call, Plist& out) {
    const Source routine = campaign_.routines[call["do"].text()];
    if (!routine) call.fail(fmt::format("there is no routine \"{}\"", call["do"].text()));
    std::vector<std::string_view> keys{"do"};
    for (const Source& blank : routine["takes"].items()) {
        if (!call.has(blank.text())) call.fail(fmt::format("\"{}\" is missing", blank.text()));
        keys.push_back(blank.text());
    }
    call.allowKeys(keys);

    const std::optional<Where> outerSite = callSite_;
    callSite_ = outerSite.value_or(call.where());
    addEvents(routine["events"].filledIn(call), out);
    callSite_ = outerSite;
}

/// An event is its type alone, or a map whose first key is the type. That key's value is the type's first field.
Plist Script::event(const Source& source) {
    // Without this check an empty source would have no front entry to take the type from.
    if (!source.isScalar() && source.entries().empty()) source.fail("an event is expected");
    const std::string type = source.isScalar() ? source.text() : source.entries().front().key;
    const Source fields = campaign_.grammar["events"][type];
    if (!fields) source.fail(fmt::format("there is no event type \"{}\"", type));

    Plist out = Plist::dict({{"type", type}});
    std::set<std::string> given;
    if (source.isMap()) {
        for (const auto& [key, field] : source.entries()) {
            // A type key with no value only names the event. If its first field is required,
            // checkRequired still reports it.
            if (key == type && !field) continue;
            if (key == type && fields.entries().empty()) field.fail(fmt::format("\"{}\" takes no value", type));
            // The order of fields in the grammar matters: what stands beside the type goes to the
            // first one. A new field put in front would take over those values.
            const std::string& name = key == type ? fields.entries().front().key : key;
            addField(out, fields, name, field);
            given.insert(name);
        }
    }
    checkRequired(source, fields, [&](const std::string& key) { return given.contains(key); });
    if (source.isMap()) addDefaults(out, type, source, source[type]);
    if (type == "crew_spawn") checkHead(source);
    return out;
}

/// The game draws a crew member's head by gender and skin, and a skin that no head of that gender has leaves the
/// crew member headless; nor should a Trilaxian wear a human face. The captain keeps the look chosen for them.
void Script::checkHead(const Source& crewSpawn) const {
    // The captain is let off before any lookup, so their gender, skin and race are not compared
    // with the heads.
    if (crewSpawn["crew_spawn"].text("") == kCaptainId) return;
    const std::string gender = crewSpawn["gender"].text(kDefaultGender);
    const std::string skin = crewSpawn["skin"].text(kDefaultSkin);
    std::string race = crewSpawn["race_name"].text(kDefaultRaceName);
    // The race is lowered to compare with the first word of a head's look, so "Human" matches
    // "human". The letter is taken as unsigned char because std::tolower is undefined for negative
    // values.
    std::transform(race.begin(), race.end(), race.begin(), [](unsigned char letter) { return std::tolower(letter); });

    const auto heads = campaign_.heads.find(gender);
    // The order of the tests matters: the iterator is used only once it is known to be valid, and
    // at() only after contains(), as it throws for a missing skin.
    const bool fits = heads != campaign_.heads.end() && heads->second.contains(skin) && heads->second.at(skin) == race;
    if (fits) return;
    const Source blamed = crewSpawn.has("skin") ? crewSpawn["skin"] : crewSpawn;
    throw Error(callSite_.value_or(blamed.where()), fmt::format("there is no {} {} head \"{}\"", gender, race, skin));
}

// Sets the defaults of the keys that the source leaves out, with "<>" in them replaced by the
// first field. Without a first field there is nothing to fill in and no default is set. The
// results go out without passing through value, so their kinds aren't checked and their names
// aren't noted.
void Script::addDefaults(Plist& out, const std::string& owner, const Source& source, const Source& firstField) {
    if (!firstField) return;
    for (const auto& [key, fallback] : campaign_.grammar["defaults"][owner].entries()) {
        if (!source.has(key)) out.set(key, Plist::from(fallback.replaced("<>", firstField.text())));
    }
}

void Script::addField(Plist& out, const Source& fields, const std::string& key, const Source& source) {
    if (!fields.has(key)) source.fail(fmt::format("unknown key \"{}\"", key));
    std::string kind = fields[key].text();
    if (kind.ends_with(kRequiredMark)) kind.pop_back();
    out.set(key, value(source, kind));
}

// The built-in kinds are tried first, so a grammar kind of the same name would never be reached.
// Any other kind is described by a rule, and one without "fields", "list_of" or "table_of" is a
// text.
Plist Script::value(const Source& source, const std::string& kind) {
    if (kind == "flag") return source.flag();
    if (kind == "number") return source.real();
    if (kind == "integer") return source.integer();
    if (kind == "text") return source.text();
    // Doubled braces stand for single ones in a format string: 1.5 and 2.5 give "{1.5,2.5}".
    if (kind == "point") return fmt::format("{{{},{}}}", source.at(0).real(), source.at(1).real());

    const Source rule = campaign_.grammar["kinds"][kind];
    // The blame goes to the grammar, because kinds are named there and not in the script.
    if (!rule) campaign_.grammar.fail(fmt::format("there is no kind \"{}\"", kind));
    if (rule.has("fields")) return record(source, kind, rule["fields"]);
    if (rule.has("list_of")) return list(source, rule);
    if (rule.has("table_of")) return table(source, rule);

    const Where where = callSite_.value_or(source.where());
    if (rule.has("one_of") && !lists(rule["one_of"], source.text())) {
        throw Error(where, fmt::format("there is no {} \"{}\"", kind, source.text()));
    }
    return text(source.text(), where, rule);
}

Plist Script::record(const Source& source, const std::string& kind, const Source& fields) {
    if (!source.isMap()) source.fail("a map is expected");
    Plist out = Plist::dict();
    for (const auto& [key, field] : source.entries()) addField(out, fields, key, field);
    checkRequired(source, fields, [&](const std::string& key) { return source.has(key); });
    // A record has no type key, so its first field is looked up by its own name.
    addDefaults(out, kind, source, source[fields.entries().front().key]);
    return out;
}

/// A lone text stands for a list of one.
Plist Script::list(const Source& source, const Source& rule) {
    // Anything that isn't a list is wrapped, a map as well as a text.
    const std::vector<Source> items = source.isList() ? source.items() : std::vector<Source>{source};
    if (items.empty()) source.fail("the list is empty");
    if (rule.has("most") && int(items.size()) > rule["most"].integer()) {
        source.fail(fmt::format("there is room for only {}", rule["most"].text()));
    }
    Plist out = Plist::array();
    for (const Source& item : items) out.add(value(item, rule["list_of"].text()));
    return out;
}

Plist Script::table(const Source& source, const Source& rule) {
    if (!source.isMap()) source.fail("a map is expected");
    Plist out = Plist::dict();
    for (const auto& [key, entry] : source.entries()) {
        // The key follows the same rule as a text, so it may be renamed by "as" and may define or
        // mention a name.
        out.set(text(key, entry.where(), rule), value(entry, rule["table_of"].text()));
    }
    return out;
}

std::string Script::text(const std::string& written, const Where& where, const Source& rule) {
    // The length is measured on the words as written, before "as" puts anything around them.
    if (const Source box = rule["fits"]) {
        const int letters = box.at(0).integer();
        const int lines = box.at(1).integer();
        if (linesNeeded(written, size_t(letters)) > lines) {
            throw Error(where, fmt::format("the text does not fit {} lines of {} letters", lines, letters));
        }
    }
    const std::string name = filled(rule["as"].text("<>"), written);
    // The words under "or" are special values and not names. They still get the "as" pattern but
    // are neither defined, mentioned, provided nor needed.
    if (!lists(rule["or"], written)) noteName(name, where, rule);
    return name;
}

// A rule may have several of these keys, and each is handled on its own. "defines" and "mentions"
// stay within the script; "provides" and "needs" go to the bakery.
void Script::noteName(const std::string& name, const Where& where, const Source& rule) {
    if (const Source kind = rule["defines"]; kind && !defined_.emplace(kind.text(), name).second) {
        throw Error(where, fmt::format("the {} \"{}\" is given twice", kind.text(), name));
    }
    if (const Source kind = rule["mentions"]) mentions_.push_back({kind.text(), name, where});
    // emplace reports whether the pair is new to the campaign, so a second script that provides
    // the same name passes without another call.
    if (const Source kind = rule["provides"]; kind && campaign_.provided.emplace(kind.text(), name).second) {
        campaign_.bakery.provide(kind.text(), name, where);
    }
    if (const Source kind = rule["needs"]) {
        // The name has been through "as" already and now goes through "named": "x" with "a_<>" and
        // "<>.png" is needed as "a_x.png".
        campaign_.bakery.need(kind.text(), filled(rule["named"].text("<>"), name), where);
    }
}

void Script::checkLocalNames() const {
    // Stops at the first mention without a definition, in the order of reading.
    for (const Mention& mention : mentions_) {
        if (defined_.contains({mention.kind, mention.name})) continue;
        throw Error(mention.where, fmt::format("there is no {} \"{}\" in this script", mention.kind, mention.name));
    }
}

}  // namespace bake
