# The colour wheels solved: the success sound has a sight beside it, a glint that flares over
# the wheels and dies away, so that a player with the sound off sees it too. Shown again
# solved, the wheels do not flash again.
tap gameAll.playbtn
tap gameAll.skipbtn
wait 2600
set MyVar.colorpaper_hit true
give Plate
give Colorpaper
tap gameAll.games.speedControl.Plate
expect gameAll.games.currentLabel f25
expect gameAll.games.door.door1.glint.currentFrame 1
tap gameAll.games.door.door1.d1
wait 400
tap gameAll.games.door.door1.d1
wait 400
tap gameAll.games.door.door1.d1
wait 400
tap gameAll.games.door.door1.d1
wait 400
tap gameAll.games.door.door1.d1
wait 400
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
tap gameAll.games.door.door1.d4
wait 400
tap gameAll.games.door.door1.d4
wait 400
tap gameAll.games.door.door1.d4
wait 400
tap gameAll.games.door.door1.d4
wait 400
expect gameAll.games.door.door1.glint.currentFrame 1
tap gameAll.games.door.door1.d4
frames 12
expect MyVar.colorpaperopen true
expect-log sound correct
expect gameAll.games.door.door1.glint.playing true
screenshot colour_wheels_glint.png
wait 600
expect gameAll.games.door.door1.glint.currentFrame 1
expect gameAll.games.door.door1.glint.playing false
tap gameAll.games.closebtn
tap gameAll.games.speedControl.Plate
wait 600
expect gameAll.games.door.door1.glint.currentFrame 1
