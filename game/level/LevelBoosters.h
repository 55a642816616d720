#pragma once

#include "game/level/GameController.h"

namespace unstack {

// The boosters as a level plays them. The hint puts the level in a waiting mode in which every
// cube jitters, and the next tapped cube turns its arrow; pressed again it cancels the mode. The
// undo takes back the board's newest move, one per press and one undo spent for either: a slide
// (the cube slides back to its cell) or a removal (its cube is built again and flies back from
// where its flight got to). The shuffle no control offers spends an undo or earns one with a video. A press
// without stock offers the booster instead.
class LevelBoosters {
public:
    explicit LevelBoosters(GameController& controller) : c_(controller) {}

    void OnHintPressed();
    void ToggleHint();
    // The waiting hint turned the tapped cube: one hint is used.
    void CompleteHint();
    void OnUndoPressed();
    // False, with nothing changed, when nothing has moved since the level was built.
    bool Undo();
    void Shuffle();

private:
    void PutBack(const GameController::LevelBoard::Removal& removal);

    GameController& c_;
};

}  // namespace unstack
