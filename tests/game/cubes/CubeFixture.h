/*
 * Builds a small scene in which cubes can be tapped, moved and destroyed, and records the signals
 * they send. The scope declares the signals first; the fixture then creates the engine, the
 * container node and its two components, and subscribes its recorders. Tests make cubes with
 * MakeCube, advance time with Run and read the recorded selections, kills and haptics.
 */
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "game/cubes/CubeObject.h"
#include "game/cubes/CubesContainer.h"
#include "game/cubes/ToysRotator.h"
#include "game/signals/CubeSignals.h"
#include "game/signals/HapticSignals.h"
#include "game/signals/TutorialSignals.h"

namespace unstack::testing {

// The scope with the signals that cubes and rotators use.
struct CubeScope {
    engine::DiContainer scope{nullptr, "test"};
    CubeScope() {
        // As a base class, CubeScope is built before the fixture's own members, so these signals
        // are declared by the time the components are created and the constructor subscribes.
        scope.Bus().DeclareSignal<CubeSelectedSignal>();
        scope.Bus().DeclareSignal<ShapeTurnedSignal>();
        scope.Bus().DeclareSignal<CubeKilledSignal>();
        scope.Bus().DeclareSignal<PlayHapticSignal>();
        scope.Bus().DeclareSignal<TutorialLockRotationSignal>();
    }
};

// A scene with a cube container and its rotator.
struct CubeFixture : ::testing::Test, CubeScope {
    engine::Engine engine{1};
    engine::Scene& scene = engine.LoadScene("test");
    engine::Node& container = scene.CreateNode("Container");
    CubesContainer& cubes;
    ToysRotator& rotator;
    std::vector<const CubeObject*> selected;
    int killed = 0;
    std::vector<HapticType> haptics;

    CubeFixture()
        : cubes(scope.InstantiateComponent<CubesContainer>(container)),
          rotator(scope.InstantiateComponent<ToysRotator>(container)) {
        // The rotator turns the very node it sits on, the parent of the cubes.
        rotator.target = container.GetHandle();
        scope.Bus().Subscribe<CubeSelectedSignal>(std::function<void(const CubeSelectedSignal&)>(
            [this](const auto& s) { selected.push_back(s.cube); }));
        scope.Bus().Subscribe<CubeKilledSignal>(
            std::function<void(const CubeKilledSignal&)>([this](const auto&) { ++killed; }));
        scope.Bus().Subscribe<PlayHapticSignal>(std::function<void(const PlayHapticSignal&)>(
            [this](const auto& s) { haptics.push_back(s.Type); }));
    }

    // A cube view as the game builds it: a unit box with an arrow child and all six arrow turns.
    CubeObject& MakeCube(engine::IVec3 cell, CubeDirectionType type, engine::Vec3 local = {0, 0, 0}) {
        engine::Node& node = scope.InstantiateTemplate(
            [](engine::Node& root) {
                auto& cube = root.AddComponent<CubeObject>();
                cube.CubeView = &root.CreateChild("Arrow");
                root.AddComponent<engine::BoxCollider>().size = engine::Vec3(2.0f);
                for (CubeDirectionType t : kAllCubeDirections) {
                    cube.DirectionsSettings.push_back({t, ArrowTurn(t)});
                }
            },
            container, "Cube");
        auto& cube = *node.GetComponent<CubeObject>();
        // The cell and the local position are set independently, so a test that depends on both
        // must pass a pair that agrees.
        cube.Position = cell;
        node.SetLocalPosition(local);
        // Comes after the template has filled DirectionsSettings and CubeView, since the type
        // picks its arrow turn from those entries.
        cube.SetType(type);
        return cube;
    }

    // Euler angles in degrees that carry +z onto the wanted direction: -90 about x takes it to +y
    // for TOP, and BACK is +z itself, so it needs no turn.
    static engine::Vec3 ArrowTurn(CubeDirectionType t) {
        switch (t) {
            case CubeDirectionType::TOP:
                return {-90, 0, 0};
            case CubeDirectionType::BOTTOM:
                return {90, 0, 0};
            case CubeDirectionType::LEFT:
                return {0, -90, 0};
            case CubeDirectionType::RIGHT:
                return {0, 90, 0};
            case CubeDirectionType::FRONT:
                return {0, 180, 0};
            case CubeDirectionType::BACK:
                return {0, 0, 0};
        }
        return {};
    }

    // Runs frames of `dt` seconds for `seconds` in all.
    void Run(float seconds, float dt = 0.02f) {
        // The small slack keeps rounding in the summed float from adding a frame: 0.1 s at 0.02 s
        // is five frames. A time that is not a multiple of dt is rounded up to a whole frame.
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) engine.Frame(dt);
    }
};

}  // namespace unstack::testing
