# What scripts can do and read beyond walking the game: a probe that answers late, the clock's
# parts, the bar's fields, items handed over as a pick-up would, the device keys, the volume
# of the music and the rate prompt's three answers.
net probe ok after 1500
tap gameAll.playbtn
expect-log music start bg 0.5
expect gameAll.sc 0.5
expect gameAll.scm 0
tap gameAll.skipbtn
expect gameAll.games.andInvArray ""
expect gameAll.games.ssec ""
expect gameAll.games.smin ""
expect gameAll.games.values 30

# The probe is still out: the start-up wait goes on until it answers.
wait 1400
expect root.netStatus 0
expect gameAll.bLoader.visible true
expect gameAll.games.sec 1
expect gameAll.games.ssec 01
expect gameAll.games.smin 00
wait 200
expect root.netStatus 1
expect gameAll.bLoader.visible false

# Items join the bar in the order they are given.
give Paper
give Star1
expect gameAll.games.andInvArray Paper,Star1
expect gameAll.games.tiLen 2
expect gameAll.games.Eclip Star1
expect gameAll.games.speedControl.Star1.visible true
expect gameAll.games.speedControl.Star1.x 200

# Menu and search keys are not the game's: nothing opens, the app goes on.
key menu
key search
expect gameAll.exitBg.visible false
expect gameAll.Pause false

# Online, the back key asks for the rate prompt; each answer reaches the game.
key back
expect-log rate launch
expect gameAll.exitBg.visible true
rate later
expect-log rate answer later
rate never
expect-log rate answer never
rate now
expect-log rate answer now
expect-log rate page
expect-log rate auto off
