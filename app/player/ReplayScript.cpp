/*
 * Turns script text into a list of steps and checks each line in full, so a wrong script is turned
 * down before any of it is played. Parse walks the lines and gives each non-empty one to a
 * LineReader, which picks the step by its first word and returns either nothing or a message. Two
 * things are shared between the lines: the names marked so far and whether a game would be running
 * at that point. With them a reader can refuse a step with no game to act on, a second start, or a
 * comparison with a mark not yet made. The replay relies on these checks and does not repeat them.
 */
#include "app/player/ReplayScript.h"

#include <array>
#include <charconv>
#include <cmath>
#include <set>
#include <utility>

#include "engine/input/Key.h"

namespace unstack {

namespace {

// The fields of `show`, and which of them are lists.
constexpr std::array<std::pair<std::string_view, bool>, 17> kFields = {{
    {"scene", false},
    {"zoom", false},
    {"level", false},
    {"cubes", false},
    {"clock", false},
    {"clockRunning", false},
    {"paused", false},
    {"popups", true},
    {"ad", false},
    {"coins", false},
    {"hints", false},
    {"undos", false},
    {"stars", false},
    {"starsChest", false},
    {"multiplier", false},
    {"controls", true},
    {"focused", false},
}};
// The replay looks for the same prefix with its own literals, so the two have to stay alike.
constexpr std::string_view kStoredPrefix = "stored.";

// An operator is compared as a whole word, so "<" cannot be taken for the start of "<=" and the
// order of the entries does not matter.
constexpr std::array<std::pair<std::string_view, ReplayCondition::Op>, 8> kOps = {{
    {"=", ReplayCondition::Op::Equal},
    {"!=", ReplayCondition::Op::NotEqual},
    {"<", ReplayCondition::Op::Less},
    {"<=", ReplayCondition::Op::LessEqual},
    {">", ReplayCondition::Op::Greater},
    {">=", ReplayCondition::Op::GreaterEqual},
    {"has", ReplayCondition::Op::Has},
    {"lacks", ReplayCondition::Op::Lacks},
}};

// The words are views into the line and hold only while the script's text does. There is no
// quoting, so a name with a space in it cannot be written.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Blanks at the end of the line leave an empty word here, which is dropped.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<double> Number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // from_chars does not take a leading plus, so it is removed first.
    if (text.front() == '+') text.remove_prefix(1);
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The text has to be a number to its very end, so "5s" is refused. from_chars also reads "inf"
    // and "nan"; refusing them here keeps them out of the range checks that follow.
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Stricter than Number: "3.0" stops at the dot and is refused, a leading plus is not taken, and a
// value too large for an int comes back as an error and not as a wrapped number.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// "A,B,C" into as many numbers as `out` holds.
template <std::size_t N>
bool Numbers(std::string_view text, std::array<double, N>& out) {
    for (std::size_t i = 0; i < N; ++i) {
        // The last number takes all that is left, so extra parts are caught: in "1,2,3,4" read as
        // three, the third is "3,4", which Number refuses. Too few parts fail on the missing
        // comma.
        const std::size_t comma = i + 1 < N ? text.find(',') : text.size();
        if (comma == std::string_view::npos) return false;
        const auto value = Number(text.substr(0, comma));
        if (!value) return false;
        out[i] = *value;
        text = comma < text.size() ? text.substr(comma + 1) : std::string_view();
    }
    return true;
}

// A mark's name must have no dot, sign or blank, because Value cuts "NAME.FIELD+N" at the first
// dot. The characters are compared by hand, so the locale has no say.
bool IsName(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return !(text.front() >= '0' && text.front() <= '9');
}

// Reads one line into one step. The marks and the running flag are references to Parse's own
// variables, so what one line changes is seen by the next.
class LineReader {
public:
    LineReader(int line, std::vector<std::string_view> words, std::set<std::string, std::less<>>& marks,
               bool& running)
        : words_(std::move(words)), marks_(marks), running_(running) {
        step_.line = line;
    }

    std::optional<std::string> Read();
    ReplayStep& Step() { return step_; }

private:
    // The count includes the verb: "level 5" is two words.
    std::optional<std::string> Expect(std::size_t count, const char* form) const {
        if (words_.size() != count) return std::string("expected '") + form + "'";
        return std::nullopt;
    }
    std::optional<std::string> NeedGame() const {
        if (!running_) return std::string("no game is running here: 'start' it first");
        return std::nullopt;
    }
    std::optional<std::string> Condition(std::size_t first);
    std::optional<std::string> Value(std::string_view text, bool list);

    std::vector<std::string_view> words_;
    std::set<std::string, std::less<>>& marks_;
    bool& running_;
    ReplayStep step_;
};

// Needs at least one word, which Parse sees to by skipping empty lines. A branch returns once its
// step is complete, so a line reaches one form only.
std::optional<std::string> LineReader::Read() {
    using Kind = ReplayStep::Kind;
    const std::string_view verb = words_.front();
    // Read before the check for a running game, since the ad settings may be chosen ahead of
    // "start" or between two games.
    if (verb == "ads") {
        if (words_.size() != 3)
            return std::string("expected 'ads fill on|off' or 'ads end rewarded|skipped|failed'");
        if (words_[1] == "fill") {
            step_.kind = Kind::AdsFill;
            if (words_[2] != "on" && words_[2] != "off") return std::string("expected 'ads fill on|off'");
            step_.on = words_[2] == "on";
            return std::nullopt;
        }
        if (words_[1] == "end") {
            step_.kind = Kind::AdsEnd;
            if (words_[2] == "rewarded") {
                step_.adEnd = ReplayStep::AdEnd::Rewarded;
            } else if (words_[2] == "skipped") {
                step_.adEnd = ReplayStep::AdEnd::Skipped;
            } else if (words_[2] == "failed") {
                step_.adEnd = ReplayStep::AdEnd::Failed;
            } else {
                return std::string("expected 'ads end rewarded|skipped|failed'");
            }
            return std::nullopt;
        }
        return std::string("expected 'ads fill on|off' or 'ads end rewarded|skipped|failed'");
    }
    if (verb == "start") {
        step_.kind = Kind::Start;
        if (auto fault = Expect(1, "start")) return fault;
        // The flag follows the script and not a real game: it is what the state would be if the
        // steps above had all been done.
        if (running_) return std::string("the game is already running: 'quit' or 'kill' it first");
        running_ = true;
        return std::nullopt;
    }
    // Every other step needs the game.
    if (verb != "level" && verb != "wait" && verb != "tap" && verb != "clear" && verb != "press" &&
        verb != "drag" && verb != "pinch" && verb != "key" && verb != "hold" && verb != "focus" &&
        verb != "quit" && verb != "kill" && verb != "show" && verb != "mark" && verb != "expect")
        return "unknown step '" + std::string(verb) + "'";
    // Comes after the test for unknown verbs, so a misspelt step is reported as such even where no
    // game is running.
    if (auto fault = NeedGame()) return fault;
    if (verb == "quit" || verb == "kill" || verb == "show") {
        step_.kind = verb == "quit" ? Kind::Quit : verb == "kill" ? Kind::Kill : Kind::Show;
        if (auto fault = Expect(1, verb == "quit" ? "quit" : verb == "kill" ? "kill" : "show")) return fault;
        // After a quit or a kill the later steps are refused until another "start". A "show"
        // leaves the game running.
        if (step_.kind != Kind::Show) running_ = false;
        return std::nullopt;
    }
    if (verb == "level" || verb == "clear") {
        step_.kind = verb == "level" ? Kind::Level : Kind::Clear;
        if (auto fault = Expect(2, verb == "level" ? "level N" : "clear N")) return fault;
        const auto n = WholeNumber(words_[1]);
        // Levels count from 1, while "clear 0" is allowed.
        const int least = verb == "level" ? 1 : 0;
        if (!n || *n < least || *n > 100000)
            return "'" + std::string(words_[1]) + "' is not a whole number from " + std::to_string(least) +
                   " to 100000";
        step_.number = *n;
        return std::nullopt;
    }
    if (verb == "wait") {
        // The word "until" decides the form, so a wrong count after it is answered with the form
        // of "wait until" and not with that of "wait S".
        if (words_.size() >= 2 && words_[1] == "until") {
            step_.kind = Kind::WaitUntil;
            if (auto fault = Expect(5, "wait until FIELD OP VALUE")) return fault;
            // The field is the third word here; in "expect" it is the second, hence the index
            // passed on.
            return Condition(2);
        }
        step_.kind = Kind::Wait;
        if (auto fault = Expect(2, "wait S")) return fault;
        const auto seconds = Number(words_[1]);
        // The upper bound is ten hours, 2160000 frames at 60 a second, which keeps the replay's
        // count of frames well within a long.
        if (!seconds || *seconds < 0.0 || *seconds > 36000.0)
            return "'" + std::string(words_[1]) + "' is not a number of seconds from 0 to 36000";
        step_.seconds = *seconds;
        return std::nullopt;
    }
    if (verb == "tap") {
        if (auto fault = Expect(2, "tap X,Y,Z or tap free")) return fault;
        if (words_[1] == "free") {
            step_.kind = Kind::TapFree;
            return std::nullopt;
        }
        step_.kind = Kind::Tap;
        std::array<double, 3> xyz{};
        if (!Numbers(words_[1], xyz)) return "'" + std::string(words_[1]) + "' is not a cell X,Y,Z";
        // The parts were read as doubles, so wholeness and range are checked before the casts to
        // int. "1.5,0,0" and "-1,0,0" are both refused here.
        for (std::size_t i = 0; i < 3; ++i) {
            if (xyz[i] != std::floor(xyz[i]) || xyz[i] < 0.0 || xyz[i] > 1000.0)
                return "'" + std::string(words_[1]) + "' is not a cell of whole numbers from 0";
        }
        step_.cell = {static_cast<int>(xyz[0]), static_cast<int>(xyz[1]), static_cast<int>(xyz[2])};
        return std::nullopt;
    }
    if (verb == "press") {
        step_.kind = Kind::Press;
        if (auto fault = Expect(2, "press NAME")) return fault;
        // Whether there is such a control can be known only on the screen of the moment, so any
        // word passes here and the replay reports a missing one.
        step_.name = words_[1];
        return std::nullopt;
    }
    if (verb == "drag") {
        step_.kind = Kind::Drag;
        if (auto fault = Expect(2, "drag DX,DY")) return fault;
        std::array<double, 2> d{};
        if (!Numbers(words_[1], d) || std::abs(d[0]) > 10000.0 || std::abs(d[1]) > 10000.0)
            return "'" + std::string(words_[1]) + "' is not a drag DX,DY in pixels";
        step_.by = {static_cast<float>(d[0]), static_cast<float>(d[1])};
        return std::nullopt;
    }
    if (verb == "pinch") {
        step_.kind = Kind::Pinch;
        if (auto fault = Expect(2, "pinch F")) return fault;
        const auto spread = Number(words_[1]);
        if (!spread || !(*spread >= 0.1 && *spread <= 10.0))
            return "'" + std::string(words_[1]) + "' is not a spread of the fingers from 0.1 to 10";
        step_.spread = *spread;
        return std::nullopt;
    }
    if (verb == "key" || verb == "hold") {
        const bool hold = verb == "hold";
        step_.kind = hold ? Kind::Hold : Kind::Key;
        if (auto fault = Expect(hold ? 3 : 2, hold ? "hold KEY S" : "key [Shift+]KEY")) return fault;
        std::string_view name = words_[1];
        // Only "key" takes the "Shift+" prefix, whose six characters are cut off before the name
        // is looked up. A hold keeps it as part of the name.
        step_.on = !hold && name.starts_with("Shift+");
        if (step_.on) name.remove_prefix(6);
        const auto key = engine::kKeyNames.Parse(name);
        // The replay looks the name up again and uses the result unchecked, so an unknown name
        // must not get past this line. None is in the table's type but is no key to press.
        if (!key || *key == engine::Key::None)
            return "'" + std::string(name) + "' is not a key the game answers";
        step_.name = std::string(name);
        if (hold) {
            const auto seconds = Number(words_[2]);
            if (!seconds || *seconds < 0.0 || *seconds > 600.0)
                return "'" + std::string(words_[2]) + "' is not a number of seconds from 0 to 600";
            step_.seconds = *seconds;
        }
        return std::nullopt;
    }
    if (verb == "focus") {
        step_.kind = Kind::Focus;
        if (words_.size() != 2 || (words_[1] != "on" && words_[1] != "off"))
            return std::string("expected 'focus on' or 'focus off'");
        step_.on = words_[1] == "on";
        return std::nullopt;
    }
    if (verb == "mark") {
        step_.kind = Kind::Mark;
        if (auto fault = Expect(2, "mark NAME")) return fault;
        if (!IsName(words_[1])) return "'" + std::string(words_[1]) + "' is not a name (letters, digits, _)";
        step_.name = words_[1];
        // The name counts from this line on, so a comparison with a mark set further down is
        // refused.
        marks_.insert(step_.name);
        return std::nullopt;
    }
    // The verbs were checked above and all the others have returned, so this is "expect". A new
    // verb needs its own branch before this point.
    step_.kind = Kind::Expect;
    if (auto fault = Expect(4, "expect FIELD OP VALUE")) return fault;
    return Condition(1);
}

// Reads three words from "first" on: field, operator and value. The caller has checked that they
// are there.
std::optional<std::string> LineReader::Condition(std::size_t first) {
    ReplayCondition& c = step_.condition;
    c.field = words_[first];
    bool list = false;
    if (!ReplayScript::KnownField(c.field, &list)) return "no field '" + c.field + "' in the state";
    const std::string_view op = words_[first + 1];
    bool found = false;
    for (const auto& [text, value] : kOps) {
        if (text == op) {
            c.op = value;
            found = true;
        }
    }
    if (!found) return "'" + std::string(op) + "' is not one of = != < <= > >= has lacks";
    const bool membership = c.op == ReplayCondition::Op::Has || c.op == ReplayCondition::Op::Lacks;
    // Lists go with "has" and "lacks", single values with the other six. "popups = X" and "coins
    // has 5" are both refused, each with its own message.
    if (membership != list) {
        return list ? "'" + c.field + "' is a list: use 'has' or 'lacks'"
                    : "'" + std::string(op) + "' goes with a list (popups, controls)";
    }
    // Put together again with single blanks, for the replay's message when the condition does not
    // hold.
    c.text = c.field + " " + std::string(op) + " " + std::string(words_[first + 2]);
    return Value(words_[first + 2], list);
}

// Tries a number first, so that the dot in "1.5" is not taken for the one between a mark and its
// field. For a list any other text is a plain name, dot or not, since a list is searched for one
// entry.
std::optional<std::string> LineReader::Value(std::string_view text, bool list) {
    ReplayValue& v = step_.condition.value;
    if (const auto number = Number(text)) {
        v.kind = ReplayValue::Kind::Number;
        v.number = *number;
        return std::nullopt;
    }
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos || list) {
        v.kind = ReplayValue::Kind::Name;
        v.name = text;
        return std::nullopt;
    }
    // NAME.FIELD, then an optional whole offset.
    v.kind = ReplayValue::Kind::Marked;
    v.mark = text.substr(0, dot);
    if (!marks_.contains(v.mark)) return "no 'mark " + v.mark + "' before this line";
    std::string_view field = text.substr(dot + 1);
    const std::size_t sign = field.find_first_of("+-");
    if (sign != std::string_view::npos) {
        // A minus stays with its digits and a plus is left out, because WholeNumber does not take
        // one. In "coins-3" the sign is at 5 and "-3" is read; in "coins+50" it is "50".
        const auto offset = WholeNumber(field.substr(sign + (field[sign] == '+' ? 1 : 0)));
        if (!offset || sign + 1 >= field.size())
            return "'" + std::string(text) + "' has no whole offset after its sign";
        v.offset = *offset;
        field = field.substr(0, sign);
    }
    v.field = field;
    bool markedList = false;
    // A list inside a mark cannot be the value of a comparison, so "NAME.popups" is refused
    // although the field exists.
    if (!ReplayScript::KnownField(v.field, &markedList) || markedList)
        return "no field '" + v.field + "' to take from the mark";
    return std::nullopt;
}

}  // namespace

bool ReplayScript::KnownField(std::string_view field, bool* list) {
    if (list != nullptr) *list = false;
    // Any key after the prefix is accepted, since what the store holds is known only in play. The
    // bare prefix names no key and is refused.
    if (field.starts_with(kStoredPrefix)) return field.size() > kStoredPrefix.size();
    for (const auto& [name, isList] : kFields) {
        if (name == field) {
            if (list != nullptr) *list = isList;
            return true;
        }
    }
    return false;
}

// The same form that a "tap" step reads, so a cell copied out of a message can go back into a
// script.
std::string ReplayScript::CellText(engine::IVec3 cell) {
    return std::to_string(cell.x) + "," + std::to_string(cell.y) + "," + std::to_string(cell.z);
}

// Replaces whatever the script held. On a fault it returns the line's number with the message, and
// the steps read before that line stay in the script.
std::optional<ReplayScript::Fault> ReplayScript::Parse(std::string_view text, ReplayScript& script) {
    script.steps_.clear();
    std::set<std::string, std::less<>> marks;
    bool running = false;
    int number = 0;
    while (!text.empty()) {
        // Counted before empty lines are skipped, so the numbers match those an editor shows, from
        // 1 on.
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line may lack its line break; the rest is then set to empty and the loop ends.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        // Words splits at blanks and tabs only, so the carriage return of a Windows line ending
        // would otherwise stick to the last word.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto words = Words(line);
        if (words.empty()) continue;
        LineReader reader(number, std::move(words), marks, running);
        if (auto fault = reader.Read()) return Fault{number, *fault};
        script.steps_.push_back(std::move(reader.Step()));
    }
    return std::nullopt;
}

}  // namespace unstack
