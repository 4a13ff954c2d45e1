# Walking the room: the four walls by buttons and by swipes, the swipes that must do
# nothing, and the close-ups with their way back.
tap gameAll.playbtn
tap gameAll.skipbtn
expect gameAll.games.currentLabel main
# Offline, the loading indicator stands for 25 polls of 100 ms, then the bar is armed.
expect gameAll.bLoader.visible true
wait 2400
expect gameAll.bLoader.visible true
wait 200
expect gameAll.bLoader.visible false
expect gameAll.games.leftbtn.visible false
expect gameAll.games.rightbtn.visible true
expect gameAll.games.downbtn.visible false
screenshot wall_main.png

# Buttons, with their sound.
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f1
expect-log sound btn
expect gameAll.games.leftbtn.visible true
screenshot wall_f1.png
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f2
screenshot wall_f2.png
tap gameAll.games.rightbtn
expect gameAll.games.currentLabel f3
expect gameAll.games.rightbtn.visible false
screenshot wall_f3.png
tap gameAll.games.leftbtn
expect gameAll.games.currentLabel f2
expect-log sound btn
expect-log sound btn
expect-log sound btn
expect-no-log sound btn

# Swipes: 151 px travel turns, 150 does not; 99 px drift is fine, 100 is not.
touch 500 200
untouch 350 200
expect gameAll.games.currentLabel f2
touch 500 200
untouch 349 200
expect gameAll.games.currentLabel f3
expect-no-log sound btn
touch 300 200
untouch 460 300
expect gameAll.games.currentLabel f3
touch 300 200
untouch 460 299
expect gameAll.games.currentLabel f2
# A leftward swipe on the last wall does nothing, nor does a downward swipe.
tap gameAll.games.rightbtn
touch 600 200
untouch 200 200
expect gameAll.games.currentLabel f3
touch 400 100
untouch 400 380
expect gameAll.games.currentLabel f3

# A swipe while play is paused does nothing.
set gameAll.Pause true
touch 200 200
untouch 500 200
expect gameAll.games.currentLabel f3
set gameAll.Pause false

# A close-up and back by the down button; on a close-up only an upward swipe acts.
tap gameAll.games.mc23
expect gameAll.games.currentLabel f8
expect gameAll.games.downbtn.visible true
expect gameAll.games.leftbtn.visible false
touch 600 200
untouch 200 200
expect gameAll.games.currentLabel f8
tap gameAll.games.downbtn
expect gameAll.games.currentLabel f3
tap gameAll.games.mc18
expect gameAll.games.currentLabel f11
touch 400 300
untouch 420 140
expect gameAll.games.currentLabel f3

# Entering the poster's close-up tells the keypad its order is known.
tap gameAll.games.leftbtn
tap gameAll.games.leftbtn
tap gameAll.games.leftbtn
expect gameAll.games.currentLabel main
expect MyVar.dgnknow false
tap gameAll.games.mc1
expect gameAll.games.currentLabel f15
expect MyVar.dgnknow true
tap gameAll.games.downbtn

# A hotspot whose condition holds is no longer armed: the paper's cupboard once the paper
# was taken. The puzzle board on the same wall always is.
set MyVar.paper_Taken true
tap gameAll.games.rightbtn
tap gameAll.games.leftbtn
tap gameAll.games.mc4
expect gameAll.games.currentLabel main
tap gameAll.games.mc5
expect gameAll.games.currentLabel f31
