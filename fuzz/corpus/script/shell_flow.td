# Through the screens: start, instructions and back, how-to, game; play again from the end.
expect gameAll.currentLabel start
expect gameAll.exitBg.visible false
expect gameAll.soundMc.visible false
tap gameAll.insbtn
expect gameAll.currentLabel ins
screenshot ins_screen.png
tap gameAll.backBut
expect gameAll.currentLabel start
tap gameAll.playbtn
expect gameAll.currentLabel how
screenshot how_screen.png
tap gameAll.skipbtn
expect gameAll.currentLabel game
expect gameAll.games.exists true
screenshot game_screen.png

# The game scene is made afresh on each entry to the game and gone once the shell leaves it.
set MyVar.gcount 754
set gameAll.currentLabel cong
expect gameAll.games.exists false
screenshot cong_screen.png
expect-no-log open
tap gameAll.logoMc
expect-log open https://play.google.com/store/apps/developer?id=Thirteen+Doors

# Play again clears the world state but leaves the music playing at the chosen volumes.
set MyVar.door1_open true
set MyVar.paper_Taken true
set MyVar.symFrame2 5
set MyVar.cframe 9
tap gameAll.plyAgain
expect gameAll.currentLabel start
expect MyVar.door1_open false
expect MyVar.paper_Taken false
expect MyVar.symFrame2 1
expect MyVar.gcount 0
expect MyVar.cframe 9
expect gameAll.soundVolume 0.5
expect-no-log music start
expect-no-log stop-all
