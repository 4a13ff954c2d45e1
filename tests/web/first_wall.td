# What the browser test plays, on a phone's touch screen and with a desktop's mouse: the start
# screen, the how-to screen, the first wall, a second view, and a code typed into the letter
# plate of cupboard 2 (the code is not known yet, so the plate only shows it). The test puts a
# `resize` to the browser canvas's size in front, and compares each screenshot the browser
# takes with the one this script takes headless. Each screenshot waits for its screen to
# settle, so that the browser's real clock may run a little behind the script's.
wait 1000
screenshot start.png
tap gameAll.playbtn
expect gameAll.currentLabel how
wait 1000
screenshot how.png
tap gameAll.skipbtn
wait 2600
expect gameAll.games.currentLabel main
screenshot wall.png
tap gameAll.games.rightbtn
wait 1000
expect gameAll.games.currentLabel f1
screenshot second_view.png
tap gameAll.games.rightbtn
wait 1000
tap gameAll.games.mc12
expect gameAll.games.currentLabel f7
expect gameAll.games.door.lock.txt1.focused true
wait 1000
screenshot lock_empty.png
# A tap on the plate's first letter brings up a phone's keyboard (the page's hidden input).
tap gameAll.games.door.lock.txt1
expect gameAll.games.door.lock.txt1.focused true
wait 500
type JAGGY
expect gameAll.games.door.lock.txt5.text Y
expect MyVar.jaggyopen false
wait 500
screenshot lock_typed.png
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f2
wait 1000
screenshot back_on_wall.png
