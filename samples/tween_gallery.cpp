// Prints a row of values for each kind of tween, sampled every 0.1 s of game time, so the shape of
// each ease, loop and punch can be read off the numbers.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/app/main_loop.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"

using namespace lumo;

namespace {

// Starts one tween for each row, then steps the game loop and samples all of them together, so the
// columns of different rows show the same moment. A Row pairs a printed name with a function that
// reads the current value. Those functions refer to transforms in the scene, so the scene and its
// objects must stay alive until PrintRows is done.
struct Row {
    std::string name;
    std::function<float()> read;
};

// Samples come time by time but are printed row by row, so each row's text is gathered in lines
// first. With 10 samples there are 11 columns, 0.0 to 1.0.
void PrintRows(MainLoop& loop, const std::vector<Row>& rows, int samples) {
    std::printf("%-28s", "t");
    for (int i = 0; i <= samples; ++i) std::printf("%7.1f", 0.1 * i);
    std::printf("\n");
    std::vector<std::string> lines(rows.size());
    for (int i = 0; i <= samples; ++i) {
        for (size_t r = 0; r < rows.size(); ++r) {
            char cell[16];
            std::snprintf(cell, sizeof cell, "%7.2f", double(rows[r].read()));
            lines[r] += cell;
        }
        // Six frames of 1/60 s make the 0.1 s between columns. They run after the reading, so the
        // first column shows the values before any frame.
        for (int f = 0; f < 6; ++f) loop.Frame(1.0f / 60);
    }
    for (size_t r = 0; r < rows.size(); ++r) std::printf("%-28s%s\n", rows[r].name.c_str(), lines[r].c_str());
}

}  // namespace

int main() {
    Scene scene;
    MainLoop loop(scene);
    std::vector<Row> rows;

    // One object per ease, each moving x from 0 to 1 in one second.
    const Ease eases[] = {Ease::Linear,    Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad,
                          Ease::InQuart,   Ease::OutQuart,   Ease::InOutQuint, Ease::OutBack,
                          Ease::OutBounce, Ease::OutElastic, Ease::Flash,      Ease::OutFlash};
    for (Ease e : eases) {
        Transform& t = scene.CreateGameObject(EaseName(e))->transform();
        Tween::MoveX(t, 1.0f, 1.0f).SetEase(e);
        // t refers to a Transform held by the scene, so the capture stays good after this pass of
        // the loop.
        rows.push_back({std::string("move x, ") + EaseName(e), [&t] { return t.position().x; }});
    }

    Transform& yoyo = scene.CreateGameObject("yoyo")->transform();
    // Each way takes 0.4 s and -1 repeats without end: 1 at 0.4 s, back to 0 at 0.8 s, then 0.5 at
    // 1.0 s.
    Tween::LocalMoveY(yoyo, 1.0f, 0.4f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    rows.push_back({"yoyo 0.4 s, for ever", [&yoyo] { return yoyo.localPosition().y; }});

    Transform& steps = scene.CreateGameObject("steps")->transform();
    // Each loop goes on from where the last one ended, so y gains 1 every 0.3 s and reaches 3 at
    // 0.9 s.
    Tween::LocalMoveY(steps, 1.0f, 0.3f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
    rows.push_back({"incremental 0.3 s x3", [&steps] { return steps.localPosition().y; }});

    Transform& delayed = scene.CreateGameObject("delayed")->transform();
    // Holds 1 up to 0.3 s and reaches 2 at 0.8 s, delay and duration together.
    Tween::Scale(delayed, 2.0f, 0.5f).SetDelay(0.3f);
    rows.push_back({"scale to 2 after 0.3 s", [&delayed] { return delayed.localScale().x; }});

    Transform& punched = scene.CreateGameObject("punched")->transform();
    Tween::PunchScale(punched, Vec3(0.5f), 1.0f, 2, 1.0f);
    rows.push_back({"punch scale 0.5, 2 vib", [&punched] { return punched.localScale().x; }});

    Transform& shaken = scene.CreateGameObject("shaken")->transform();
    // The strength is on x alone, the axis this row reads.
    Tween::ShakePosition(shaken, 1.0f, Vec3(1, 0, 0), 10, 90.0f, true);
    rows.push_back({"shake x, fading", [&shaken] { return shaken.localPosition().x; }});

    Transform& spun = scene.CreateGameObject("spun")->transform();
    // A full turn ends in the orientation it began with, so it is the columns in between that show
    // the motion.
    Tween::LocalRotate(spun, Vec3(0, 360, 0), 1.0f, RotateMode::Euler).SetEase(Ease::Linear);
    rows.push_back({"spin y 360 (degrees)", [&spun] { return spun.localEulerAngles().y; }});

    // Static, so the lambdas can use it without a capture and it outlives the tween that writes to
    // it.
    static float opacity = 1.0f;
    Tween::Float(
        nullptr, [] { return opacity; }, [](float v) { opacity = v; }, 0.0f, 0.5f)
        .SetDelay(0.5f);
    rows.push_back({"fade 1 -> 0 after 0.5 s", [] { return opacity; }});

    PrintRows(loop, rows, 10);
    return 0;
}
