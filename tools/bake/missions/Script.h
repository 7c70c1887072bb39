// Turns the YAML of one script into the dictionaries that the mission runner reads, checking every value against
// its kind in the grammar (content/missions/grammar.yaml, which explains its own keys).
#pragma once

#include <map>
#include <optional>
#include <set>

#include "tools/bake/core/Family.h"

namespace bake {

/// What all the scripts of a campaign share.
struct Campaign {
    Bakery& bakery;
    Source grammar;
    Source routines;
    /// Kind and name. Several scripts may set one variable, but the link step must hear of it only once.
    std::set<std::pair<std::string, std::string>> provided = {};
    /// The crew's heads by gender, each with its race (the first word of its look).
    std::map<std::string, std::map<std::string, std::string>> heads = {};
};

class Script {
public:
    explicit Script(Campaign& campaign) : campaign_(campaign) {}

    /// A list of events, with each call of a routine replaced by the routine's events.
    Plist events(const Source& list);
    /// Any other value, of one of the grammar's kinds.
    Plist value(const Source& source, const std::string& kind);
    /// Fails on a label, battle or character that was mentioned but is not in this script.
    void checkLocalNames() const;

private:
    struct Mention {
        std::string kind;
        std::string name;
        Where where;
    };

    void addEvents(const Source& list, Plist& out);
    void addRoutine(const Source& call, Plist& out);
    Plist event(const Source& source);
    void addField(Plist& out, const Source& fields, const std::string& key, const Source& source);
    void addDefaults(Plist& out, const std::string& owner, const Source& source, const Source& firstField);
    void checkHead(const Source& crewSpawn) const;
    Plist record(const Source& source, const std::string& kind, const Source& fields);
    Plist list(const Source& source, const Source& rule);
    Plist table(const Source& source, const Source& rule);
    std::string text(const std::string& written, const Where& where, const Source& rule);
    void noteName(const std::string& name, const Where& where, const Source& rule);

    Campaign& campaign_;
    std::optional<Where> callSite_;  // while a routine is read: the line to blame for the names handed to it
    std::set<std::pair<std::string, std::string>> defined_;
    std::vector<Mention> mentions_;
};

}  // namespace bake
