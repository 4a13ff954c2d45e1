# The back key online: each opening of the dialog first asks the rate prompt.
net probe ok
expect root.netStatus 1
expect-log rate create "Rate This App" 2 0 0
key back
expect-log rate launch
expect gameAll.exitBg.visible true

# Over a game overlay (help or sound panel), continue restarts the music but leaves play
# paused under the overlay.
tap gameAll.exitBg.conBtn
set gameAll.Pause true
set gameAll.gameDisable true
key back
expect-log rate launch
expect-log sound stop-all
expect gameAll.exitBg.visible true
tap gameAll.exitBg.conBtn
expect-log music start bg
expect gameAll.Pause true
expect gameAll.exitBg.visible false
set gameAll.Pause false
set gameAll.gameDisable false

# The rate button opens the ratings page once the probe succeeded.
tap gameAll.wmc
expect-log rate page

# A dialog opened by the quit button (backButOpt 0): the back key asks the prompt, takes
# the key and leaves the dialog as it is.
set gameAll.currentLabel cong
tap gameAll.QuitBtn
expect gameAll.exitBg.visible true
expect gameAll.backButOpt 0
key back
expect-log rate launch
expect gameAll.backButOpt 1
expect gameAll.exitBg.visible true
expect-no-log exit

# Continue returns to the congratulations screen; exit ends the app.
tap gameAll.exitBg.conBtn
expect gameAll.currentLabel cong
tap gameAll.QuitBtn
tap gameAll.exitBg.exitBtn
expect-log exit 0
