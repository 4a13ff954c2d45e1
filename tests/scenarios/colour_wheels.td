# The colour wheels on the plate, solved as a player would: read the colour paper first, then
# turn each wheel to the paper's face (five taps from the first position) and watch the paper
# go. A tap on another wheel while one turns does nothing; the solved wheels stay put.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
give Colorpaper
give Plate

# The colour paper: red diamond, green triangle, blue circle, yellow cross.
tap gameAll.games.speedControl.Colorpaper
expect gameAll.games.currentLabel f23
wait 600
expect MyVar.colorpaper_hit true
tap gameAll.games.closebtn
expect gameAll.games.currentLabel main

tap gameAll.games.speedControl.Plate
expect gameAll.games.currentLabel f25
expect gameAll.games.door.door1.d1.currentLabel a1
screenshot colour_wheels_unsolved.png

# While d1 turns, d2 takes no tap.
tap gameAll.games.door.door1.d1
expect-log sound numsound
expect gameAll.games.swipe true
expect gameAll.games.cclip d1
tap gameAll.games.door.door1.d2
wait 400
expect gameAll.games.door.door1.d1.currentLabel a2
expect gameAll.games.door.door1.d2.currentLabel a1
expect gameAll.games.door.door1.d2.count 0
expect gameAll.games.swipe false
tap gameAll.games.door.door1.d1
wait 400
tap gameAll.games.door.door1.d1
wait 400
tap gameAll.games.door.door1.d1
wait 400
tap gameAll.games.door.door1.d1
wait 400
expect gameAll.games.door.door1.d1.currentLabel a6
expect gameAll.games.door.door1.d1.count 5
tap gameAll.games.door.door1.d2
wait 400
tap gameAll.games.door.door1.d2
wait 400
tap gameAll.games.door.door1.d2
wait 400
tap gameAll.games.door.door1.d2
wait 400
tap gameAll.games.door.door1.d2
wait 400
expect gameAll.games.door.door1.d2.currentLabel a6
tap gameAll.games.door.door1.d3
wait 400
tap gameAll.games.door.door1.d3
wait 400
tap gameAll.games.door.door1.d3
wait 400
tap gameAll.games.door.door1.d3
wait 400
tap gameAll.games.door.door1.d3
wait 400
expect gameAll.games.door.door1.d3.currentLabel a6
tap gameAll.games.door.door1.d4
wait 400
tap gameAll.games.door.door1.d4
wait 400
tap gameAll.games.door.door1.d4
wait 400
tap gameAll.games.door.door1.d4
wait 400
expect MyVar.colorpaperopen false
expect-no-log sound correct
tap gameAll.games.door.door1.d4
wait 400
expect gameAll.games.door.door1.d4.currentLabel a6
expect MyVar.colorpaperopen true
expect-log sound correct
expect gameAll.games.speedControl.Colorpaper.visible false
expect gameAll.games.currentLabel f25
screenshot colour_wheels_solved.png

# Solved: the wheels no longer turn, and the plate goes back to the bar for its lock.
tap gameAll.games.door.door1.d1
wait 400
expect gameAll.games.door.door1.d1.currentLabel a6
tap gameAll.games.closebtn
expect gameAll.games.speedControl.Plate.visible true
expect gameAll.games.speedControl.Colorpaper.visible false
tap gameAll.games.speedControl.Plate
expect gameAll.games.door.door1.d3.currentLabel a6
expect gameAll.games.door.door1.d3.count 0
expect-no-log sound correct
expect MyVar.colorpaperopen true
