#!/usr/bin/env bash
# The player's settings: what a first start gives, what the panel's controls store and apply, and
# what a restart keeps (music off, effects at 0, the language), and what steering and camera
# distance change in the run.
set -u
lumo="$1"
scratch="$2"
rm -rf "$scratch"
mkdir -p "$scratch"
data="$scratch/data"
run() { "$lumo" --headless --seed 1 --data-dir "$data" --script - "$@"; }

cat >"$scratch/first.lumo" <<'LUMO'
until gameState == LevelStart 5
expect settings.music == on
expect settings.effects == on
expect settings.musicVolume == 1
expect settings.effectsVolume == 1
expect settings.haptics == true
expect settings.moveSpeed == 0
expect settings.camDistance == 0.5
expect settings.stored.Music == 1
expect settings.stored.MusicVolume == 1
expect audio.musicMuted == false
tap openSettings
expect screen.settingsOpen == true
expect settingsPanel.sliders.musicVolumeSlider == 1
tap musicSwitch
expect settings.music == muted
expect audio.musicMuted == true
expect settings.stored.Music == 0
tap closeSettings
wait 1
expect screen.settingsOpen == false
LUMO
run --fresh-data <"$scratch/first.lumo" >/dev/null || { echo "first start failed"; exit 1; }

cat >"$scratch/second.lumo" <<'LUMO'
until gameState == LevelStart 5
expect settings.music == muted
expect audio.musicMuted == true
expect settings.effects == on
tap openSettings
# Opening the panel shows the stored volume without switching the music back on.
expect settings.music == muted
slider soundfxVolumeSlider 0
expect settings.effects == muted
expect audio.effectsMuted == true
expect settings.stored.Soundfx == 0
expect settings.stored.SoundfxVolume == 0
tap lang_th
expect language == Thai
expect settingsPanel.texts.MusicRow == เพลง
LUMO
run <"$scratch/second.lumo" >/dev/null || { echo "music off was not kept, or the effects slider did not switch effects off"; exit 1; }

cat >"$scratch/third.lumo" <<'LUMO'
until gameState == LevelStart 5
expect settings.music == muted
expect settings.effects == muted
expect settings.effectsVolume == 0
expect language == Thai
expect settingsPanel.texts.SettingsTitle == การตั้งค่า
tap openSettings
slider soundfxVolumeSlider 0.5
expect settings.effects == on
tap lang_en
expect settingsPanel.texts.MusicRow == Music
LUMO
run <"$scratch/third.lumo" >/dev/null || { echo "effects or Thai were not kept after a restart"; exit 1; }

# The same drag with two steering speeds: the faster setting moves the runner further.
steer() {
    cat <<LUMO
until gameState == LevelStart 5
tap openSettings
slider moveSpeedSlider $1
expect settings.moveSpeed == $1
tap closeSettings
wait 0.5
drag begin 540 700
drag move 0 0
drag move 60 0
drag move 60 0
frames 5
dump runner
LUMO
}
x0=$(steer 0 | run --fresh-data | grep '"x"' | sed 's/.*"x":\([-0-9.e]*\).*/\1/')
x2=$(steer 2 | run --fresh-data | grep '"x"' | sed 's/.*"x":\([-0-9.e]*\).*/\1/')
[ -n "$x0" ] && [ -n "$x2" ] || { echo "no runner.x dumped ($x0, $x2)"; exit 1; }
awk -v a="$x0" -v b="$x2" 'BEGIN { exit !(a > 0.01 && b > a * 1.5) }' ||
    { echo "steering speed 2 moved the runner $x2, speed 0 $x0"; exit 1; }

# Camera distance: near sits closer than far, and the setting is kept.
cat >"$scratch/cam.lumo" <<'LUMO'
until gameState == LevelStart 5
tap openSettings
slider camDistanceSlider 0
expect camera.distance == 0
expect camera.mainOffset > 14.5
slider camDistanceSlider 1
expect camera.distance == 1
expect camera.mainOffset < 13.5
expect settings.stored.CamDistance == 1
LUMO
run --fresh-data <"$scratch/cam.lumo" >/dev/null || { echo "camera distance did not move the camera"; exit 1; }
printf 'until gameState == LevelStart 5\nexpect camera.distance == 1\n' | run >/dev/null ||
    { echo "camera distance was not kept"; exit 1; }
echo ok
