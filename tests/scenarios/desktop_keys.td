# The keyboard of a desktop: Left and Right turn to the next wall as the side buttons do, Down
# steps back out of a close-up as the down button does, and each does only what a tap on its
# button could do there and then: nothing where the button is hidden, under the help overlay
# or the pause dialog.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
expect gameAll.games.currentLabel main

# No wall to the left of the first one.
key left
expect gameAll.games.currentLabel main
expect-no-log sound btn
key right
expect gameAll.games.currentLabel f1
expect-log sound btn
key right
key right
expect gameAll.games.currentLabel f3
key right
expect gameAll.games.currentLabel f3
key left
expect gameAll.games.currentLabel f2
# Down on a wall does nothing: there is no down button there.
key down
expect gameAll.games.currentLabel f2

# Into a close-up by its hotspot; Left and Right do nothing there, Down goes back.
tap gameAll.games.mc12
expect gameAll.games.currentLabel f7
key left
key right
expect gameAll.games.currentLabel f7
key down
expect gameAll.games.currentLabel f2

# Under the help overlay, the keys reach nothing.
tap gameAll.games.speedControl.helpBut
expect gameAll.games.HelpMc.visible true
key right
expect gameAll.games.currentLabel f2
tap gameAll.games.HelpMc.clsBtn
key right
expect gameAll.games.currentLabel f3

# Nor under the pause dialog.
key back
expect gameAll.exitBg.visible true
key left
expect gameAll.games.currentLabel f3
tap gameAll.exitBg.conBtn
key left
expect gameAll.games.currentLabel f2
