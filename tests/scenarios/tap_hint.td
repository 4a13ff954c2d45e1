# The tap hint: while Space is held, every place of the view that a tap would act on now is
# marked, and only those: armed hotspots and props that take taps, never a hotspot already
# done, never what an overlay covers. Letting go, or leaving the game, takes the marks away.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
expect gameAll.games.currentLabel main
expect gameAll.games.hintMarked ""
key space
expect gameAll.games.hintMarked mc1,mc2,mc3,mc4,mc5
screenshot tap_hint_main.png
key space up
expect gameAll.games.hintMarked ""

# A hotspot that is done is not armed, and not marked.
set MyVar.paper_Taken true
key right
key left
key space
expect gameAll.games.hintMarked mc1,mc2,mc3,mc5
# It follows the view while held: a tap on a hotspot marks the close-up's props.
tap gameAll.games.mc5
expect gameAll.games.currentLabel f31
frames 1
screenshot tap_hint_f31.png
key space up
expect gameAll.games.hintMarked ""
key down

# Under the help overlay nothing of the view is within reach, so nothing is marked.
tap gameAll.games.speedControl.helpBut
key space
expect gameAll.games.hintMarked ""
key space up
tap gameAll.games.HelpMc.clsBtn

# Leaving the game's window ends the hint, as a key let go away from it never reports back.
key space
expect gameAll.games.hintMarked mc1,mc2,mc3,mc5
focus lost
expect gameAll.games.hintMarked ""
focus gained

# On a touch screen, a finger kept on the clock shows the same marks.
touch 100 440
expect gameAll.games.hintMarked mc1,mc2,mc3,mc5
untouch 100 440
expect gameAll.games.hintMarked ""
