# Escape on a desktop: it opens the pause dialog as the back key does, but a second Escape on
# the dialog, which the game does not use, does nothing (a phone would leave the game there);
# the dialog's Exit button still ends the game.
platform desktop
net probe fail
tap gameAll.playbtn
tap gameAll.skipbtn
key back
expect gameAll.exitBg.visible true
expect gameAll.backButOpt 1
key back
key back
expect-no-log exit
expect gameAll.exitBg.visible true
expect gameAll.Pause true
screenshot desktop_escape_dialog.png
# Continue still resumes, and Escape pauses again.
tap gameAll.exitBg.conBtn
expect gameAll.exitBg.visible false
expect gameAll.Pause false
key back
expect gameAll.exitBg.visible true
tap gameAll.exitBg.exitBtn
expect-log exit 0
