tap gameAll.playbtn
tap gameAll.skipbtn
wait 3000
give Paper
drag gameAll.games.speedControl.Paper 400 200
key back
key back
