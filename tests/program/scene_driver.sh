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
# placement data and map loaded by the stage) with the player at the start point,
# the camera on it and both map layers drawn; the area's event fades the area in over 30 frames (its
# flag drops in the 31st), opens the begin banner as the fade ends and, when the banner has opened, ends it
# and gives the player its input back; then the stage's frame equals the golden one (the
# ground at the bottom, the hill's rising slope right of the centre, every chip upright; the player's bits are put
# away as soon as the player makes them); a fresh bit work's eight bits orbit the standing player with their ray
# trails for 40 frames (the frame of bits, those in front of the player over the map) and go again; an explosion, a guard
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
# paused (filter_1) and shows the plain stage after the stop (filter_2); the player's special-skill cut-in of kind
# 0 freezes the stage once its video has started (its frame 4 showing nine video-clock steps later), shows the skill
# name over the frozen stage 52 frames on (the frame of cutin, the dark band with its white line swept in, the white
# reading bars, the blue English name bars over the gold line, the reading line hidden, the video's last frame at the
# centre peeking out beside the card, equals its golden) and lets the
# stage run again 150 frames after that; each screen-filter test effect, made by its
# class name over the stage, logs its uniforms for its first three frames, and the sepia one tints the stage brown
# (its frame equals the golden test_filter one); a scripted work of the player group
# walking right from x 300 starts the area's event trigger's listed event "SampleWait" once (the trigger then
# gone) and is stopped by the area's event block at x 456 (its left side less the body's half width); its event
# system plays the
# sample event "SampleWait" (WAIT_FRAME from frame 1, TEST_EVENT 30 frames later, the list's end 60 after that),
# then a list that boots the driver's boss under work number 1 (after a frame of preloading), sends it "登場"
# (name hash 74F295B9) and removes it ten frames later, which ends the list; a list fences the player
# 480 about it, warps it 32 right facing left, hides and holds it, freezes the stage (the event runs on) and holds
# Jump for ten frames, and after a wait of five frames releases the stage and the player and the fence;
# then a list fades the screen out and in over 10 frames (each WAIT_FADE holding it 11, the frame of the
# fade-out's end black as its golden), fixes the camera where it stands and slides it 160 to the right
# (WAIT_CAMERA_MOVE holding it 30 frames, the shifted view equal to its golden), holds 5 frames and gives
# the camera back to the player (30 frames more), whose view then equals the stage's;
# then the sample event "SampleText" shows the caption "Sample" on the event's text object and its WAIT_TEXT
# holds the timed list 30 frames; then a mid-boss explosion that ends in black flashes the screen white (the
# held white screen equal to its golden), makes its black panel as the 120-frame hold ends (frame 182: the
# white fade-out and its wait 61 frames, the hold 120) and ends black in frame 303 (the fade-in and its wait 61,
# the instant black fade-out and the last wait 60; the black end equal to the faded golden), and an instant
# fade-in gives back the stage's view;
# then the enemy rush's alert lamp hung beside a generator turns on (its light faded in, the frame equals the golden
# lamp_on), a shot breaks it with a flash and debris, it refuses to turn on again and, its pieces gone, the frame
# equals the golden lamp_broken; the stage-05 event's sound areas with the camera held at x 320, 640, 760 and 968:
# silent out of reach, half volume fully right at 640, full from 760, silent once the area is switched off;
# a gate monolith stood between the area's gates and shot once for half its vital shows its shield with
# hexagon pairs 0 and 1 broken (the frame equals the golden monolith); a second shot fells it and the
# area counts as cleared 147 frames later (lightning, flash, clear sign); stage 01's boss arena runs its
# hard list on a stand-in boss from the entrance through the boss's death to the request for the result scene;
# a platform cell of the sample map broken through the game manager's cell control throws two to four pieces
# of the sample's map debris, in flight in the frame of debris_0 and resting on the platform and the ground
# in that of debris_1, all gone when their 120 frames have passed (the frames equal their goldens); the
# area's springer, placed again with the values the boot registers, walks toward -x, turns at the left
# pillar, thrusts out its spikes at a guarded shot (the frame equals the golden springer_0) and, still
# attacking, bursts with an explosion and debris at an unguarded one (the frame equals the golden springer_1);
# then the player, put down left of
# the area's two gates beyond the right pillar and walked right, is held by the closed one until it has
# opened for it (from frame 10 to 27 of the walk) and passes the open one behind, which then closes
# (frames 79 to 96) with the player at 784; the frames before the walk, with the first gate open and with
# the second closed equal their goldens;
# a list boots the walking event character by its kind code (0x6004A, cEventCharaDevava) 150 right of the
# player, sends it "move" -90 and waits for its "wait": it walks from the frame of its boot and the list ends 39
# frames later with the character 90 left of its start, while its fade companion darkens the view to half black (the frame equals
# the golden chara); the character then ends;
# the stage-00 event, made by its class name on the stage running six times as fast (its waits of 60 frames take 10),
# fades the area in (30 frames) and plays its handshake with the driver's work linked under "work01", which answers
# each request at once: states 1 and 2 in frame 32, 3 and 4 11 frames later (the event sees the answer in the next
# frame), 5 after 11 more; the player's input lock goes 10 frames after state 5 and eventMain takes over 10 after that;
# the sample event "SampleDemo01" boots demo character 01 (0x6004D) and, at eight times the demo's speed, its
# entry scene reports "デモ01_1終了" 36 frames after the boot, the exit scene "デモ01_2移動終了" at 113 and,
# after the barrier release, "デモ01_2終了" at 129; the frame with the two companions on their walk (at -220
# and -300 from the demo) equals the golden demo01; the list's last request removes the demo;
# the sample event "SampleDemo10", loaded from its event data file, boots the tenth demo's character (kind 0x6004E) right of
# the player and plays its normal flow step by step (ACTION_WORK, then WAIT_WORK until the step lets the list go): the black
# picture fades away, the device cracks and breaks among explosions and debris (the frame 28 frames into that step equals the
# golden demo10_0), the Null runs in, prays and writes the storage (60 frames into that step equals demo10_1), the screen
# fades back in and the battle end turns the black picture opaque before REMOVE_WORK; the picture is then ended;
# a kind-0 attack pushes a recoil block off the left end of the map's platform: it falls and lands on the ground
# with its smoke (the frame 30 frames after equals the golden recoil_0); the player, put down over a crumbling
# ledge, cracks it, and it breaks into falling pieces (8 frames after, the frame equals recoil_1);
# a kind-0 blow topples a stack of two ice blocks on the platform: they land, break its cells and shatter,
# and their shards bounce, split and fade (10 and 60 frames after the lower block's shatter the frames equal
# ice_0 and ice_1);
# a vertical magma on a test map of its own (eight layers, lava on layer 7) rises from y 96 through its lava
# shaft, giving the lava rows back behind its front (100 and 220 frames into its rise the frames equal
# magma_0 and magma_1);
# stage 02's magma area runs its first section: the magma booted idle at its beginning starts when the player
# reaches the section's begin marker and rises behind the player (40 frames later, the camera held over the
# section past the map's right end, the frame equals magma_area), and the end list removes it at the end
# marker; stage 03's mid-boss arena
# with a stand-in boss keeps its exit gate closed from the start until the boss is dead, then opens it;
# a boulder on the platform rolls right once the player has passed it, breaking cells under its foot (24 frames
# into its roll the frame equals boulder_0), and drops off; a second one on the ground rolls into the right pillar
# and bursts into eight large and six small pieces (6 frames after, the frame equals boulder_1);
# three scenery butterflies drift with the view: still, at 0.15 and at 0.34 of the camera's move of 40 (with the
# front layer stepped aside, the frames before and after equal butterflies_0 and butterflies_1);
# then the area's event, stage 01's first-area event (its hard-mode start without save data) from the event manager, runs the rush "TEST_01" on an arena laid around the
# player (the entrance caught closing, the lamp broken in the battle, the player through the exit) through its
# phases 1 to 8; the stage's cockpit, switched on, slides its main and kudos displays into place within 30
# frames and, switched off at the quick slide, out again; area 0's event started anew in a normal game walks the
# player in by its start demo until the pause button skips it, placing the player at x 1200 and opening the begin
# banner (that frame equals start_skip);
# Pause holds the stage and opens the pause menu on
# a driver page, whose exit choice leaves the area by the exit pair (6, 2) for the base menu; a scene's HUD layer shows a HUD
# piece's red layout quad at priority 224 beside its text holder's label "A", and that frame equals its golden; the main
# cockpit HUD slid into place and hit from 500 to 300 of 672 shows, ten frames later, the green bar to 300, the red one
# from 300 to 500, the frame to 672 and nothing beyond the masks, the energy, skill, weapon plate and score, and that
# frame equals its golden; the kudos piece given 1234 kudos at 29.9 slides in with the gold plate of the 1000 look and
# the speaker, and that frame equals its golden; the cockpit's Blitz gauge opened at 120 of 180 shows its fill two-thirds along and
# the panel display picking up panel 1 beside the obtained panel 0 shows both coloured, and that frame equals its
# golden; the rush counter opened at 12 and three bonus messages stacked at -160, -80 and 0 show, and that frame
# equals its golden; the OVER DRIVE banner faded in over the speed lines tilted by 0.2 radians shows, and that frame
# equals its golden; the frame of the debug tools (the
# equals its golden; the START banner at its frame 100 and the end banner with its word CLEAR at its frame 30
# show, and those frames equal their goldens; a yes/no pop-up opens on the HUD layer (its frame, the window with "Quit the game?" and
# "Yes" on the cursor bar, equals its golden), answers No (1) to a scripted down arrow and Decide and closes
# after its window's sequence;
# with the toolkit's windows hidden, the sample's staff credits, eight times as fast, show their title page, the first section
# page (its header, a name with its note beside it, a line above a name) and the thanks page over the
# cycling pictures, each frame once the page has faded in equal to its golden; the save and load indicator
# shows the spinning squares with "SAVING…" and then the sample's title picture with its line along the
# bottom and the English (gold) logo on its node, those frames equal to theirs; the title screen shows the
# logo too; the action stage's pause menu, opened over two driver pages with the money shown, fades in on its
# first tab (the darkened screen, the header "EX Weapons", the gold tab highlight, the money 1234 and the mission
# time on their plates, panels 0 and 2 collected), and that frame equals its golden; the same menu over the real
# extra-weapon page shows its weapon grid (cursor and gold frame on the equipped weapon, gauges by energy,
# shortcut marks, the description) and, after Y, its open escape menu on RETRY, both frames equal to their
# goldens; stepped on with TabNext the same menu shows the ability page (seven rows, three bought, the dearer
# prices greyed) and then the status page (level 12, 150／200, the gauges, the play time and 3 missions), each
# frame equal to its golden; the logo piece shows the English layout, then the Traditional Chinese one (green) after the
# language switch, and the talk room's result message opens its dark band with "A new song is open." and
# closes on confirm, those three frames equal to theirs; the result screen counts its score up (the frame
# 40 frames in equal to its golden) and its card alone shows the S card with the total, the time, the
# records' BEST marks and the character and ends on Decide (the frame equal to its golden); the base menu's ranking
# board of stage 1 shows its stored run and empty entries with score rank 1 highlighted, and Decide opens the run's
# card alone between the overlay's curtains (both frames equal to theirs), closed by Decide, the board by Cancel; the frame of the debug tools (the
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
grep -q '^cut-in video shown over the frozen stage at frame 4, name after 52 more frames, stage running again after 150 more$' \
    "$work/log.txt" || fail "the special-skill cut-in did not play its video, name and end"
# Every screen-filter test effect made by its class name over the stage, its uniforms logged for three frames.
for class in CircleTest WaveTest GaussianBlurTest GaussianBlurLiteTest SepiaTest MosaicTest CRTTest CheckerTest \
    RGBShiftTest BlockGlitchTest NoiseAndScanlineTest JitterGlitchTest LensDistortionNoiseTest Water01Test \
    Water02Test ToonWater01Test ToonWater02Test NWater01Test; do
    [ "$(grep -c "^test filter cEffShader$class frame [123]: " "$work/log.txt")" -eq 3 ] ||
        fail "the test filter cEffShader$class was not shown with its uniforms for three frames"
done
for n in 1 2 3; do
    grep -q "^test filter cEffShaderCRTTest frame $n: CRT_PARAM 0.6 4 75 $n;$" "$work/log.txt" ||
        fail "the CRT test filter's time is not $n in its frame $n"
done
grep -q '^test filter cEffShaderSepiaTest frame 1: SEPIA_INTENSITY 1;$' "$work/log.txt" ||
    fail "the sepia test filter did not send its one word"
grep -q '^test filter cEffShaderNWater01Test frame 2: WAVE_PARAM 320 160 64 6; WATER_PARAM 2 8 0.72 0.76;$' \
    "$work/log.txt" || fail "the normal-water test filter did not send its two uniforms"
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
grep -q '^player event frame 1: area 80 to 560, player at 32 0 flip 1 hidden held$' "$work/log.txt" ||
    fail "PL_AREA, PL_WARP and PL_PAUSE did not fence, warp and hold the player"
grep -q '^player event frame 1: stage paused, camera held, event running, jump held$' "$work/log.txt" ||
    fail "SCENE_PAUSE did not freeze the stage with the event running, or SET_JOY_STATE did not hold Jump"
grep -q '^player event list ended in frame 6$' "$work/log.txt" || fail "the player event list did not end after its wait"
grep -q '^player event end: area -1 to -1, player at 32 0 flip 1 shown running$' "$work/log.txt" ||
    fail "the player was not released and the fence not lifted"
grep -q '^player event end: stage running, camera running, event running, jump held$' "$work/log.txt" ||
    fail "SCENE_PAUSE did not release the stage"
grep -q '^player event jump released in frame 11$' "$work/log.txt" || fail "Jump was not held for ten frames"
for wait in 'WAIT_FADE (command 1) waited 11' 'WAIT_FADE (command 3) waited 11' \
    'WAIT_CAMERA_MOVE (command 6) waited 30' 'WAIT_FRAME (command 7) waited 5' 'WAIT_CAMERA_MOVE (command 9) waited 30'; do
    grep -q "^event camera list $wait frames\$" "$work/log.txt" || fail "the camera list did not log: $wait frames"
done
grep -q '^event camera moved from 320 280 to 480 280$' "$work/log.txt" || fail "the camera did not slide 160 right"
grep -q '^event camera list ended in frame 88, camera back at 320 280$' "$work/log.txt" ||
    fail "the camera list did not end with the camera back on the player"
for state in '1 in frame 32' '2 in frame 32' '3 in frame 43' '4 in frame 43' '5 in frame 54'; do
    grep -q "^event 0001 work01 state $state\$" "$work/log.txt" || fail "the stage-00 event's handshake did not reach state $state"
done
grep -q '^event 0001 released the player in frame 64, eventMain from frame 74$' "$work/log.txt" ||
    fail "the stage-00 event did not release the player after its wait past state 5, or eventMain did not follow"
grep -q '^gate 1 opening in frames 10 to 27, gate 2 closing in frames 79 to 96$' "$work/log.txt" ||
    fail "the first gate did not open for the player, or the second did not close behind it"
grep -q '^gate 2 closed behind the player at 784$' "$work/log.txt" || fail "the player was not past the second gate"
grep -q '^event SampleText showed "Sample", ended in frame 31$' "$work/log.txt" ||
    fail "SampleText did not show its caption and wait 30 frames for it"
grep -q '^event explosion made its black panel in frame 182, ended in frame 303$' "$work/log.txt" ||
    fail "the mid-boss explosion did not make its panel as the hold ended or end 300 frames on"
grep -q '^event chara booted cEventCharaDevava under work number 2$' "$work/log.txt" ||
    fail "BOOT_WORK did not boot the event character by its kind code"
grep -q '^event chara moving 0 frames after its boot, list ended 39 after it at x -90, status wait$' "$work/log.txt" ||
    fail "the event character did not walk 90 left, or the list did not wait for its wait"
grep -q '^event chara gone$' "$work/log.txt" || fail "the event character stayed"
grep -q '^demo 01 booted cEventCharaDemo01 under work number 3$' "$work/log.txt" ||
    fail "SampleDemo01 did not boot demo character 01"
for status in 'AA2E8079 in frame 36' '6708F270 in frame 113' '787BBF5E in frame 129'; do
    grep -q "^demo 01 status $status after its boot\$" "$work/log.txt" ||
        fail "demo character 01 did not report status $status"
done
grep -q '^demo 01 companions at -220 and -300$' "$work/log.txt" || fail "the demo's companions were not shot mid-walk"
grep -q '^demo 01 list ended, demo gone$' "$work/log.txt" || fail "the demo list did not end with the demo removed"
grep -q '^demo10 booted cEventCharaDemo10$' "$work/log.txt" || fail "the sample event did not boot demo character 10"
grep -q '^demo10 steps from its boot: a7999384 0, f0de9032 33, a257c527 252, 5c04153c 503, de5c062e 752; list ended 813, the character removed$' \
    "$work/log.txt" || fail "demo 10 did not run its normal flow step by step, or its list did not remove it"
grep -q '^demo10 black picture gone$' "$work/log.txt" || fail "the black picture of demo 10 stayed"
grep -q '^monolith hit to 0.50 of its vital, hexagon pairs broken 3, still standing$' "$work/log.txt" ||
    fail "the monolith's shield did not break half"
grep -q '^boss arena cEvent0102: battle after [0-9]* frames, boss sent off [0-9]* frames after dying, cSceneResult asked for [0-9]* frames after its death$' "$work/log.txt" ||
    fail "stage 01's boss arena did not run from its entrance through the boss's death to the result request"
grep -q '^monolith felled after [0-9]* frames, area cleared 147 frames later$' "$work/log.txt" ||
    fail "the felled monolith did not clear the area"
grep -Eq '^map cell broken: [234] pieces thrown, resting at y( 260| 356)+, gone after [0-9]+ more frames$' "$work/log.txt" ||
    fail "the broken cell did not throw its pieces, or they did not rest and go"
grep -q '^springer walked from 160, turned at 128 in frame 12, at 215 after 40 frames$' "$work/log.txt" ||
    fail "the springer did not walk toward -x and turn at the left pillar"
grep -q '^springer attacks at a guarded shot, spikes out after 8 frames$' "$work/log.txt" ||
    fail "the springer did not thrust out its spikes at a guarded shot"
grep -Eq '^springer defeated by an unguarded shot, bursting with an explosion and debris, its task ended after [0-9]+ frames$' \
    "$work/log.txt" || fail "the springer did not burst when defeated"
grep -q '^stage cockpit of 13 pieces: main in place, kudos in place after 30 frames; main away again yes$' \
    "$work/log.txt" || fail "the stage's cockpit did not slide its panels in when switched on, or out when off"
grep -Eq '^start demo: phase 0 walking, 1 after the pause, banner after [0-9]+ frames with the player at 1200 [0-9]+$' \
    "$work/log.txt" || fail "the pause button did not skip the start demo to its fixed place and banner"
grep -q '^pause holds the stage, menu open$' "$work/log.txt" || fail "pause did not hold the stage with its menu open"
grep -q '^rush lamp on after [0-9]* frames, defence on$' "$work/log.txt" || fail "the rush lamp did not turn on"
grep -q '^rush lamp shot and broken after [0-9]* frames with a flash and debris, refusing to turn on, its pieces gone$' \
    "$work/log.txt" || fail "the rush lamp was not shot to pieces for good"
grep -q '^area sound at camera x 320 silent, 640 volume 0.50 pan 1.00, 760 volume 1.00 pan 0.62, 968 volume 1.00 pan 0.00, area 0 switched off: 968 silent$' \
    "$work/log.txt" || fail "the area sound did not follow the camera"
grep -q '^area 0 event cEvent0101 started through the manager$' "$work/log.txt" ||
    fail "the area's event was not stage 01's first-area event from the event manager"
grep -q '^zako rush started, phases 1 2 3 4 5 6 7 8, ended after [0-9]* frames$' "$work/log.txt" ||
    fail "the zako rush on the test arena did not run through its phases"
grep -q '^area end left by exit pair 6 2 for cSceneBaseMenu$' "$work/log.txt" ||
    fail "the pause menu's answer did not leave the stage for the base menu"
grep -q '^hud layout shown at priority 224 beside label "A"$' "$work/log.txt" ||
    fail "the HUD piece's layout and label were not shown"
grep -q '^cockpit in place, masks at 300 500 672 207.6, score 1234567$' "$work/log.txt" ||
    fail "the cockpit did not slide in with its masks where its values put them"
grep -q '^kudos in place, 1234 at 299, look 1, speaker 1$' "$work/log.txt" ||
    fail "the kudos piece did not slide in with 1234 at 29.9 in the 1000 look"
grep -q '^blitz gauge open, mask at 167 of 250; panel 1 obtained beside panel 0$' "$work/log.txt" ||
    fail "the Blitz gauge did not open two-thirds full, or the panel display did not show the pick-up"
grep -q '^rush counter at 12, bonus messages at -160 -80 0$' "$work/log.txt" ||
    fail "the rush counter did not show 12, or the bonus messages did not stack"
grep -q '^skill icons open, gauge mask at -39.3$' "$work/log.txt" ||
    fail "the skill menu's icons were not opened over the gauge"
grep -q '^skill menu open on healing$' "$work/log.txt" ||
    fail "the skill menu did not open with its frame on the healing icon"
grep -q '^OVER DRIVE shown over the speed lines$' "$work/log.txt" ||
    fail "the OVER DRIVE banner or the speed lines did not show"
grep -q '^START and CLEAR banners shown$' "$work/log.txt" || fail "the stage banners did not show"
grep -q '^mission timer at 90548 ticks, warning at alpha 1, song title "Song 15"$' "$work/log.txt" ||
    fail "the mission timer, the low-vital warning or the song title did not show"
grep -q '^vital gauges open: common bar 0.625 at -320 -320, boss bars 0.750 1.000 1.000 at 160 -320$' "$work/log.txt" ||
    fail "the common enemy's or the boss's vital gauge did not open with its bars"
grep -q "^pop-up open, answered 1, closed after its window's sequence$" "$work/log.txt" ||
    fail "the yes/no pop-up did not open, answer No to the scripted down and Decide, and close"
grep -q '^credits: TITLE (1) LABEL_00_00 (5) THANKS (1)$' "$work/log.txt" ||
    fail "the staff credits did not show their title, first section and thanks pages"
grep -q '^saving indicator with "SAVING…", loading picture with its line and logo$' "$work/log.txt" ||
    fail "the save and load indicator did not show"
# The title screen (backdrop, prompt, version), then its menu open on its second item.
grep -q '^title menu open on item 1 of 5$' "$work/log.txt" || fail "the title menu did not open on GameStart"
grep -q '^pause menu open on tab 0 with "1234   "$' "$work/log.txt" ||
    fail "the pause menu did not open on its first page with the money"
grep -q '^extra-weapon page open, escape menu open on RETRY$' "$work/log.txt" ||
    fail "the extra-weapon page did not open its escape menu"
grep -q '^pause pages: ability open, status open with "150／200"$' "$work/log.txt" ||
    fail "the pause menu did not step onto its ability and status pages"
grep -q '^logo layouts D252A2A7 then CEEAB49C, talk result "TALK_ROOM_RESULT_2" opened and confirmed$' \
    "$work/log.txt" || fail "the logo did not follow the language switch or the talk result did not show and close"
grep -q '^result screen counting, card shown with its records and ended on Decide$' "$work/log.txt" ||
    fail "the result screen did not count up or its card did not show and end"
grep -q '^ranking board of stage 1 with 600000 in 02：30：50, card of rank 3 closed, board ended on Cancel$' \
    "$work/log.txt" || fail "the ranking board did not show its records, open the run's card or end"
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
grep -q '^bits follow the player, 24 sub-steps a frame$' "$work/log.txt" || fail "the bits did not follow the player"
cmp -s "$work/shots/bits.png" "$here/scene_driver_bits.png" || fail "the frame of the orbiting bits differs from the golden image"
cmp -s "$work/shots/start_skip.png" "$here/scene_driver_start_skip.png" ||
    fail "the frame after the start demo's skip differs from the golden image"
cmp -s "$work/shots/effects_0.png" "$here/scene_driver_effects_0.png" ||
    fail "the frame with the effects differs from the golden image"
cmp -s "$work/shots/effects_1.png" "$here/scene_driver_stage.png" ||
    fail "the frame after the effects is not the stage frame"
cmp -s "$work/shots/smoke_0.png" "$here/scene_driver_smoke_0.png" ||
    fail "the frame with the sand smoke and the splash differs from the golden image"
cmp -s "$work/shots/smoke_1.png" "$here/scene_driver_stage.png" ||
    fail "the frame after the sand smoke and the splash is not the stage frame"
for shot in event_faded event_shifted; do
    cmp -s "$work/shots/$shot.png" "$here/scene_driver_$shot.png" || fail "frame $shot differs from the golden image"
done
cmp -s "$work/shots/event_back.png" "$here/scene_driver_stage.png" ||
    fail "the view after the camera list is not the stage frame"
cmp -s "$work/shots/sparks_0.png" "$here/scene_driver_sparks_0.png" ||
    fail "the frame with the cut finish, the spark and the wall effect differs from the golden image"
cmp -s "$work/shots/sparks_1.png" "$here/scene_driver_stage.png" ||
    fail "the frame after the cut finish, the spark and the wall effect is not the stage frame"
cmp -s "$work/shots/flash.png" "$here/scene_driver_flash.png" || fail "the frame of the white flash differs from the golden image"
for n in 0 1 2; do
    cmp -s "$work/shots/gate_$n.png" "$here/scene_driver_gate_$n.png" ||
        fail "gate frame $n differs from the golden image"
done
cmp -s "$work/shots/explosion_white.png" "$here/scene_driver_explosion_white.png" ||
    fail "the explosion's white screen differs from the golden image"
cmp -s "$work/shots/explosion_black.png" "$here/scene_driver_event_faded.png" ||
    fail "the explosion's end is not the black screen"
cmp -s "$work/shots/explosion_back.png" "$here/scene_driver_stage.png" ||
    fail "the view after the explosion is not the stage frame"
for n in 0 1 2; do
    cmp -s "$work/shots/bossdead_$n.png" "$here/scene_driver_bossdead_$n.png" ||
        fail "frame bossdead_$n of the boss's death differs from the golden image"
done
cmp -s "$work/shots/bossdead_3.png" "$here/scene_driver_stage.png" ||
    fail "the frame after the boss's death is not the stage frame"
cmp -s "$work/shots/chara.png" "$here/scene_driver_chara.png" ||
    fail "the frame with the event character and its companion differs from the golden image"
cmp -s "$work/shots/demo01.png" "$here/scene_driver_demo01.png" ||
    fail "the frame with demo 01's walking companions differs from the golden image"
for n in 0 1; do
    cmp -s "$work/shots/demo10_$n.png" "$here/scene_driver_demo10_$n.png" ||
        fail "frame demo10_$n of the tenth demo differs from the golden image"
done
cmp -s "$work/shots/hud.png" "$here/scene_driver_hud.png" || fail "the HUD frame differs from the golden image"
cmp -s "$work/shots/dark.png" "$here/scene_driver_dark.png" || fail "the darkened stage differs from the golden image"
cmp -s "$work/shots/filter_0.png" "$here/scene_driver_filter.png" ||
    fail "the frame under the screen filter differs from the golden image"
cmp -s "$work/shots/filter_1.png" "$work/shots/filter_0.png" || fail "the paused filter's frame changed"
cmp -s "$work/shots/filter_2.png" "$here/scene_driver_stage.png" ||
    fail "the frame after the filter's stop is not the stage frame"
cmp -s "$work/shots/cutin.png" "$here/scene_driver_cutin.png" ||
    fail "the skill name over the frozen stage differs from the golden image"
for shot in debris_0 debris_1 springer_0 springer_1; do
    cmp -s "$work/shots/$shot.png" "$here/scene_driver_$shot.png" || fail "frame $shot differs from the golden image"
done
for shot in recoil_0 recoil_1; do
    cmp -s "$work/shots/$shot.png" "$here/scene_driver_$shot.png" || fail "frame $shot differs from the golden image"
done
grep -q "^recoil block pushed after .* landed at .* 256 after" "$work/log.txt" ||
    fail "the recoil block was not pushed off the platform onto the ground"
grep -q "^crumbling ledge cracked after .* its pieces thrown after" "$work/log.txt" ||
    fail "the crumbling ledge did not break under the player"
for shot in ice_0 ice_1; do
    cmp -s "$work/shots/$shot.png" "$here/scene_driver_$shot.png" || fail "frame $shot differs from the golden image"
done
grep -q "^ice stack toppling after .* platform cell broken" "$work/log.txt" ||
    fail "the toppled ice stack did not break the platform's cells"
for shot in magma_0 magma_1 magma_area; do
    cmp -s "$work/shots/$shot.png" "$here/scene_driver_$shot.png" || fail "frame $shot differs from the golden image"
done
grep -q "^magma rising from y 96: lava given back at y 166 with 4 rows, at y 250 with 9 rows$" "$work/log.txt" ||
    fail "the magma did not rise through its test map giving its lava rows back"
grep -Eq "^magma area section 0: magma booted idle at y 480, started [0-9]+ frames after B, risen yes, player released [0-9]+ frames later, magma removed [0-9]+ frames after E$" \
    "$work/log.txt" || fail "the magma area's first section did not start and end its magma"
grep -Eq "^mid-boss 01 arena: exit gate closed at once, boss dying [0-9]+ frames after the trigger, gate closed before its death, open [0-9]+ frames after it$" \
    "$work/log.txt" || fail "the mid-boss arena did not keep its exit gate closed until the boss's death"
for shot in boulder_0 boulder_1; do
    cmp -s "$work/shots/$shot.png" "$here/scene_driver_$shot.png" || fail "frame $shot differs from the golden image"
done
grep -Eq "^boulder rolling [0-9]+ frames after it was passed, off the platform after [0-9]+ more, [1-9][0-9]* platform cells broken$" \
    "$work/log.txt" || fail "the boulder did not roll over the platform breaking its cells and drop off"
grep -q "^boulder burst at x 480 after [0-9]* frames: 8 large and 6 small pieces$" "$work/log.txt" ||
    fail "the boulder did not burst at the pillar's face"
for shot in butterflies_0 butterflies_1; do
    cmp -s "$work/shots/$shot.png" "$here/scene_driver_$shot.png" || fail "frame $shot differs from the golden image"
done
grep -q "^butterflies moved 0.0 6.0 13.6 with the camera's 40$" "$work/log.txt" ||
    fail "the butterflies did not drift at their parallax factors"
for shot in lamp_on lamp_broken monolith; do
    cmp -s "$work/shots/$shot.png" "$here/scene_driver_$shot.png" || fail "frame $shot differs from the golden image"
done
cmp -s "$work/shots/test_filter_cEffShaderSepiaTest.png" "$here/scene_driver_test_filter.png" ||
    fail "the stage under the sepia test filter differs from the golden image"
cmp -s "$work/shots/cockpit.png" "$here/scene_driver_cockpit.png" || fail "the cockpit frame differs from the golden image"
cmp -s "$work/shots/kudos.png" "$here/scene_driver_kudos.png" || fail "the kudos frame differs from the golden image"
cmp -s "$work/shots/cok_gauges.png" "$here/scene_driver_cok_gauges.png" ||
    fail "the frame of the Blitz gauge and the panel display differs from the golden image"
cmp -s "$work/shots/cok_bonus.png" "$here/scene_driver_cok_bonus.png" ||
    fail "the frame of the rush counter and the bonus messages differs from the golden image"
cmp -s "$work/shots/skill_icons.png" "$here/scene_driver_skill_icons.png" ||
    fail "the frame of the skill menu's icons differs from the golden image"
cmp -s "$work/shots/skill_menu.png" "$here/scene_driver_skill_menu.png" ||
    fail "the frame of the open skill menu differs from the golden image"
cmp -s "$work/shots/cok_indicator.png" "$here/scene_driver_cok_indicator.png" ||
    fail "the frame of the OVER DRIVE banner and the speed lines differs from the golden image"
cmp -s "$work/shots/cok_timer.png" "$here/scene_driver_cok_timer.png" ||
    fail "the frame of the mission timer, the low-vital warning and the song title differs from the golden image"
grep -q '^navigator open after [0-9]* frames with "Navi 12"$' "$work/log.txt" ||
    fail "the navigator's window did not open with message 12"
cmp -s "$work/shots/navi.png" "$here/scene_driver_navi.png" ||
    fail "the navigator's window differs from the golden image"
cmp -s "$work/shots/em_vital_gauge.png" "$here/scene_driver_em_vital_gauge.png" ||
    fail "the frame of the common enemy's and the boss's vital gauges differs from the golden image"
cmp -s "$work/shots/banner_start.png" "$here/scene_driver_banner_start.png" ||
    fail "the frame of the START banner differs from the golden image"
cmp -s "$work/shots/banner_clear.png" "$here/scene_driver_banner_clear.png" ||
    fail "the frame of the CLEAR banner differs from the golden image"
cmp -s "$work/shots/popup.png" "$here/scene_driver_popup.png" || fail "the pop-up frame differs from the golden image"
for shot in credits_title credits_section credits_thanks; do
    cmp -s "$work/shots/$shot.png" "$here/scene_driver_$shot.png" || fail "the frame $shot differs from the golden image"
done
cmp -s "$work/shots/saving.png" "$here/scene_driver_saving.png" ||
    fail "the frame of the saving indicator differs from the golden image"
cmp -s "$work/shots/loading.png" "$here/scene_driver_loading.png" ||
    fail "the frame of the loading picture differs from the golden image"
for shot in title title_menu pause_menu pause_ability pause_status ex_weapon ex_weapon_escape logo_en logo_zh \
    talk_result result_count result_card ranking ranking_card; do
    cmp -s "$work/shots/$shot.png" "$here/scene_driver_$shot.png" || fail "the frame $shot differs from the golden image"
done
cmp -s "$work/shots/debug.png" "$here/scene_driver_debug.png" || fail "the debug tools frame differs from the golden image"
cmp -s "$work/shots/video.png" "$here/scene_driver_video.png" || fail "the video frame differs from the golden image"
cmp -s "$work/last.png" "$work/shots/video.png" || fail "the screenshot is not the video frame"
