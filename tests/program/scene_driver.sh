#!/usr/bin/env bash
# Writes the sample tree twice (the two trees must be identical) and runs the
# scene driver on it: every showcase file arrives ready, the raw file with
# exactly the bytes the tool wrote, the frame showing the card equals the
# golden image next to this script (the card centred at 64x64 pixels under the
# root view's clear colour, a red 200x100 toolkit window in the top-left corner,
# and below it a push button with its caption, a checked check box, a label and
# an edit box with two lines, a selection and the caret; a tree view three
# levels deep with "Sounds" selected and "Sprites" collapsed; a framed window
# with shadow and caption at the top; two framed windows docked as tabs of a
# docking frame at the bottom left; a colour-picker frame against the right edge
# showing magenta with its gradient, hue bar and seven rows; a menu bar with its
# "File" list open and a pull-down with "Pad" chosen and its list open along the
# top; a caution box with "No" and "Yes" buttons under its dark cover, moved down off the card), the
# frames of a localised label of the sample talk file below the card, in English and then in Japanese
# after the language switch, and of the talk window playing the sample talk (its first page, then its
# second after a Decide), and of a traditional Chinese text whose "！" is drawn apart over its space,
# equal theirs, and the frames of the sample map, its two layers scrolled by the panning camera behind
# the card, the caution box closed; the action stage starts the sample's first area (its
# placement data and map loaded by the stage) with the player stand-in at the start point,
# the camera on it and both map layers drawn; the area's event fades the area in over 30 frames (its
# flag drops in the 31st), opens the begin banner as the fade ends and, when the banner has opened, ends it
# and gives the player stand-in its input back; then the stage's frame equals the golden one (the
# ground at the bottom, the hill's rising slope right of the centre, every chip upright); an explosion, a guard
# and a mirrored wall kick spawned on it show as three growing quads (tinted green, blue and red) in the
# frame of effects_0, and are gone in the frame of effects_1, which equals the stage's; a large span of sand smoke
# (twenty puffs spread over the span) and a water splash asked for inside the pool under the ground's pictures,
# standing on the pool's surface, show in the frame of smoke_0 and are gone in the frame of smoke_1, which equals
# the stage's; a cut finish (its spark mirrored and half as large again), a small electric spark and a wall
# effect pushed left from 16 units away onto the right face of the left pillar (x 112) show in the frame of
# sparks_0 and are gone in the frame of sparks_1, which equals the stage's; a white flash (10 frames up, 20
# down) covers the stage under the toolkit windows at its peak in the frame of flash, and is gone 21 frames
# later; a boss's death staged from its lit pillar on (the boss-death panel darkened with the test boss's
# pillar lit 37 frames after it rose, its wait tuned down to 6; then the impact, a burst of 6 large cubes
# that split into 24 medium ones, the light gathering, the explosion and the white chips, the panel fading
# out over 45 frames and going in the 47th) shows in the frames of bossdead_0 to bossdead_2, and bossdead_3,
# with every piece gone, equals the stage's; the stage light darkens to
# grey 0.3 with its light mask shown only on the square where a card writes the stencil value 17 (the frame
# equals the golden dark one) and lightens back to 1.0; a screen mask fades the stage to black and back, and a
# black screen panel stands in the screen graph for its 62 frames after its first and goes; the stage's screen
# shader-effect task lays the block-glitch filter over it (the world tinted green by the filter's first
# uniform word) in the frame of filter_0, equal to its golden one, holds that frame while the filter is
# paused (filter_1) and shows the plain stage after the stop (filter_2); a scripted work of the player group
# walking right from x 300 starts the area's event trigger's listed event "SampleWait" once (the trigger then
# gone) and is stopped by the area's event block at x 456 (its left side less the body's half width); its event
# system plays the
# sample event "SampleWait" (WAIT_FRAME from frame 1, TEST_EVENT 30 frames later, the list's end 60 after that),
# then a list that boots the driver's boss under work number 1 (after a frame of preloading), sends it "登場"
# (name hash 74F295B9) and removes it ten frames later, which ends the list;
# Pause holds the stage and opens the pause menu
# stand-in, whose answer leaves the area by the exit pair (6, 2) for the base menu; a scene's HUD layer shows a HUD
# piece's red layout quad at priority 224 beside its text holder's label "A", and that frame equals its golden; the main
# cockpit HUD slid into place and hit from 500 to 300 of 672 shows, ten frames later, the green bar to 300, the red one
# from 300 to 500, the frame to 672 and nothing beyond the masks, the energy, skill, weapon plate and score, and that
# frame equals its golden; the frame of the debug tools (the
# key-settings window at the centre, the debug menu at the top left) equal theirs; so does the frame of the
# sample video through the "Video" shader set (solid RGB 200, 40, 40 with a
# white square on its top edge, four times its size in the middle), whose
# centre reads within 4 of that colour.
set -euo pipefail
tool=$1
driver=$2
work=$3
rm -rf "$work"
mkdir -p "$work/user" "$work/shots"
fail() { echo "FAIL: $*"; exit 1; }

"$tool" "$work/data" || fail "make-sample-data exited $?"
"$tool" "$work/again" || fail "second make-sample-data exited $?"
diff -r "$work/data" "$work/again" > /dev/null || fail "two runs wrote different trees"

"$driver" --data "$work/data" --user-dir "$work/user" --screenshot "$work/last.png" --shots "$work/shots" \
    > "$work/log.txt" 2> "$work/err.txt" ||
    { cat "$work/log.txt" "$work/err.txt"; fail "scene-driver exited $?"; }
cat "$work/log.txt"
grep -Eq '^resource [0-9a-f]{8} osb ready Showcase/Card\.osb$' "$work/log.txt" || fail "card not ready"
grep -Eq '^resource [0-9a-f]{8} bin ready Showcase/Note\.bin bytes 4e4f544500017f80ff$' "$work/log.txt" ||
    fail "note not ready with its bytes"
grep -Eq '^resource [0-9a-f]{8} bfb ready Showcase/Sheet\.bfb$' "$work/log.txt" || fail "sheet not ready"
for file in Showcase/Map.scb Showcase/Area.stb Showcase/Tint.sdf Showcase/Anim.ssbpi System/WorldPasses.osb; do
    grep -Eq "^resource [0-9a-f]{8} ${file##*.} ready ${file//./\\.}\$" "$work/log.txt" ||
        fail "$file not ready"
done
[ "$(grep -c '^resource ' "$work/log.txt")" -eq 8 ] || fail "not exactly eight resources"
grep -q '^showcase loaded: 8 resources' "$work/log.txt" || fail "load did not end"
grep -q '^card shown for 3 frames' "$work/log.txt" || fail "card not shown"
grep -q '^label Talk_00_00 shown in Japanese' "$work/log.txt" || fail "label not switched to Japanese"
grep -q '^talk Talk_00_00 then Talk_00_01 after Decide$' "$work/log.txt" || fail "talk not stepped"
grep -q '^traditional Chinese punctuation drawn apart$' "$work/log.txt" || fail "punctuation not placed"
grep -q '^map shown for 9 frames, 2 layers drawn' "$work/log.txt" || fail "map not shown"
grep -Eq '^stage running after [0-9]+ frames, player at 320 256, camera at 320 280, 2 layers drawn$' "$work/log.txt" ||
    fail "the action stage did not start the first area with the camera on the player"
grep -q '^area faded in over 31 frames, begin banner from frame 31 to 166, player input back in frame 166$' \
    "$work/log.txt" || fail "the area's event did not fade in, open the begin banner and give the input back"
grep -q '^effects shown for 6 frames, gone after 10 more$' "$work/log.txt" ||
    fail "the effects on the stage were not shown, or did not go when they had played"
grep -q '^sand smoke of 20 puffs and a splash at y 192 shown for 8 frames, gone after 64 more$' "$work/log.txt" ||
    fail "the sand smoke and the splash on the pool's surface were not shown, or did not go"
grep -Eq '^cut finish, spark and wall effect at 112 [0-9]+ shown for 6 frames, gone after 16 more$' "$work/log.txt" ||
    fail "the cut finish, the spark and the wall effect were not shown, the wall effect not on the pillar, or they did not go"
grep -Eq '^white flash at level (0\.9[5-9]|1\.0[0-9]) in frame 11, gone after 21 more$' "$work/log.txt" ||
    fail "the white flash did not peak in its eleventh frame, or did not go"
grep -q '^boss death: pillar lit after 37 frames, 6 large and 24 medium cubes, panel gone after 47 frames, 0 pieces left$' \
    "$work/log.txt" || fail "the boss's death was not staged in order, or its pieces did not go"
grep -q '^stage light darkened to 0.30, lightened to 1.00$' "$work/log.txt" ||
    fail "the stage light did not darken to 0.3 and come back to 1.0"
grep -q '^mask black after 11 frames, gone after 11 more$' "$work/log.txt" ||
    fail "the screen mask did not fade the stage to black and back"
grep -q '^black panel in the screen graph for 63 frames, gone in frame 64$' "$work/log.txt" ||
    fail "the black panel did not stay its frames"
grep -q '^filter BlockGlitchFilter shown, paused, stopped$' "$work/log.txt" ||
    fail "the screen filter did not show, pause and stop over the stage"
grep -q '^trigger started event SampleWait in frame 20 with WAIT_FRAME$' "$work/log.txt" ||
    fail "the event trigger did not start its event when the walker entered its area"
grep -q '^trigger event ended in frame 111, not run again, trigger gone$' "$work/log.txt" ||
    fail "the trigger's event did not run once, or the trigger stayed"
grep -q '^walker stopped at 456.00 in frame 79$' "$work/log.txt" || fail "the event block did not stop the walker"
grep -q '^event SampleWait command 0 WAIT_FRAME from frame 1$' "$work/log.txt" || fail "the sample event did not start"
grep -q '^event SampleWait command 1 TEST_EVENT from frame 31$' "$work/log.txt" || fail "WAIT_FRAME did not end 30 frames in"
grep -q '^event SampleWait ended in frame 91$' "$work/log.txt" || fail "TEST_EVENT did not end 60 frames later"
grep -q '^event list booted cBsWork01 under work number 1 in frame 2$' "$work/log.txt" ||
    fail "BOOT_WORK did not boot the boss after the list's preload"
grep -q '^event work cBsWork01 sent action 74F295B9$' "$work/log.txt" || fail "ACTION_WORK did not send the boss 登場"
grep -q '^event list removed work number 1 in frame 12, list ended$' "$work/log.txt" ||
    fail "REMOVE_WORK did not end the boss ten frames later"
grep -q '^pause holds the stage, menu open$' "$work/log.txt" || fail "pause did not hold the stage with its menu open"
grep -q '^area end left by exit pair 6 2 for cSceneBaseMenu$' "$work/log.txt" ||
    fail "the pause menu's answer did not leave the stage for the base menu"
grep -q '^hud layout shown at priority 224 beside label "A"$' "$work/log.txt" ||
    fail "the HUD piece's layout and label were not shown"
grep -q '^cockpit in place, masks at 300 500 672 207.6, score 1234567$' "$work/log.txt" ||
    fail "the cockpit did not slide in with its masks where its values put them"
grep -q '^debug tools shown for 3 frames' "$work/log.txt" || fail "debug tools not shown"
read -r r g b < <(sed -n 's/^video shown for 9 frames, centre \([0-9]*\) \([0-9]*\) \([0-9]*\)$/\1 \2 \3/p' "$work/log.txt")
[ -n "${b:-}" ] || fail "video not shown"
near() { [ $(( $1 > $2 ? $1 - $2 : $2 - $1 )) -le 4 ]; }
near "$r" 200 && near "$g" 40 && near "$b" 40 || fail "the video's centre is $r $g $b, not 200 40 40"
here=$(dirname "$0")
cmp -s "$work/shots/card.png" "$here/scene_driver_card.png" || fail "the card frame differs from the golden image"
for shot in label_0 label_1 talk_0 talk_1 punctuation; do
    cmp -s "$work/shots/$shot.png" "$here/scene_driver_$shot.png" || fail "frame $shot differs from the golden image"
done
for n in 0 1 2; do
    cmp -s "$work/shots/map_$n.png" "$here/scene_driver_map_$n.png" ||
        fail "map frame $n differs from the golden image"
done
cmp -s "$work/shots/stage.png" "$here/scene_driver_stage.png" || fail "the stage frame differs from the golden image"
cmp -s "$work/shots/effects_0.png" "$here/scene_driver_effects_0.png" ||
    fail "the frame with the effects differs from the golden image"
cmp -s "$work/shots/effects_1.png" "$here/scene_driver_stage.png" ||
    fail "the frame after the effects is not the stage frame"
cmp -s "$work/shots/smoke_0.png" "$here/scene_driver_smoke_0.png" ||
    fail "the frame with the sand smoke and the splash differs from the golden image"
cmp -s "$work/shots/smoke_1.png" "$here/scene_driver_stage.png" ||
    fail "the frame after the sand smoke and the splash is not the stage frame"
cmp -s "$work/shots/sparks_0.png" "$here/scene_driver_sparks_0.png" ||
    fail "the frame with the cut finish, the spark and the wall effect differs from the golden image"
cmp -s "$work/shots/sparks_1.png" "$here/scene_driver_stage.png" ||
    fail "the frame after the cut finish, the spark and the wall effect is not the stage frame"
cmp -s "$work/shots/flash.png" "$here/scene_driver_flash.png" || fail "the frame of the white flash differs from the golden image"
for n in 0 1 2; do
    cmp -s "$work/shots/bossdead_$n.png" "$here/scene_driver_bossdead_$n.png" ||
        fail "frame bossdead_$n of the boss's death differs from the golden image"
done
cmp -s "$work/shots/bossdead_3.png" "$here/scene_driver_stage.png" ||
    fail "the frame after the boss's death is not the stage frame"
cmp -s "$work/shots/hud.png" "$here/scene_driver_hud.png" || fail "the HUD frame differs from the golden image"
cmp -s "$work/shots/dark.png" "$here/scene_driver_dark.png" || fail "the darkened stage differs from the golden image"
cmp -s "$work/shots/filter_0.png" "$here/scene_driver_filter.png" ||
    fail "the frame under the screen filter differs from the golden image"
cmp -s "$work/shots/filter_1.png" "$work/shots/filter_0.png" || fail "the paused filter's frame changed"
cmp -s "$work/shots/filter_2.png" "$here/scene_driver_stage.png" ||
    fail "the frame after the filter's stop is not the stage frame"
cmp -s "$work/shots/cockpit.png" "$here/scene_driver_cockpit.png" || fail "the cockpit frame differs from the golden image"
cmp -s "$work/shots/debug.png" "$here/scene_driver_debug.png" || fail "the debug tools frame differs from the golden image"
cmp -s "$work/shots/video.png" "$here/scene_driver_video.png" || fail "the video frame differs from the golden image"
cmp -s "$work/last.png" "$work/shots/video.png" || fail "the screenshot is not the video frame"
