#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace unstack {

// A value an `expect` or a `wait until` compares with: a number, a name ("VictoryPopup", "null",
// "true"), or a value remembered by `mark`, moved by a whole offset ("before.coins+5").
struct ReplayValue {
    enum class Kind { Number, Name, Marked };
    Kind kind = Kind::Number;
    double number = 0.0;
    std::string name;
    std::string mark;   // Marked: the mark's name
    std::string field;  // Marked: the field of the marked state
    double offset = 0.0;
};

// FIELD OP VALUE, as `expect` and `wait until` write it.
struct ReplayCondition {
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Has, Lacks };
    std::string field;  // a field of `show`, or "stored.KEY"
    Op op = Op::Equal;
    ReplayValue value;
    std::string text;  // as written, for reports
};

// One step of a replay: what a line of the script asks for.
struct ReplayStep {
    enum class Kind {
        Start,
        Level,
        Wait,
        WaitUntil,
        Tap,
        TapFree,
        Clear,
        Press,
        Drag,
        Pinch,
        Key,
        Hold,
        Focus,
        AdsFill,
        AdsEnd,
        Quit,
        Kill,
        Show,
        Mark,
        Expect,
    };
    // How the simulated viewer ends the next ads.
    enum class AdEnd { Rewarded, Skipped, Failed };

    Kind kind = Kind::Show;
    int line = 0;
    int number = 0;         // level N, clear N
    double seconds = 0;     // wait S, hold NAME S
    engine::IVec3 cell{0};  // tap X,Y,Z
    engine::Vec2 by{0.0f};  // drag DX,DY
    double spread = 1.0;    // pinch F
    bool on = false;        // focus, ads fill; key: Shift held
    AdEnd adEnd = AdEnd::Rewarded;
    std::string name;           // press NAME, mark NAME, key NAME, hold NAME
    ReplayCondition condition;  // wait until, expect
};

// A replay script read whole before anything runs: one step a line, `#` to the line's end a
// comment, blank lines ignored. Whether each step can be done is known only when it runs; what is
// checked here is the form of each line, the names of fields and marks, and that the steps that
// need a game come while one runs (after a `start`, before a `quit` or `kill`).
class ReplayScript {
public:
    struct Fault {
        int line = 0;
        std::string reason;
    };

    // The steps, or the first line that is not good.
    static std::optional<Fault> Parse(std::string_view text, ReplayScript& script);

    const std::vector<ReplayStep>& Steps() const { return steps_; }

    // Whether `field` is one `show` prints (or a "stored.KEY"); `list` tells the lists.
    static bool KnownField(std::string_view field, bool* list = nullptr);
    // A cell as a step writes it: "X,Y,Z".
    static std::string CellText(engine::IVec3 cell);

private:
    std::vector<ReplayStep> steps_;
};

}  // namespace unstack
