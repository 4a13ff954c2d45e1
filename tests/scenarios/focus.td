# Leaving the app stops every sound; coming back restarts the music from its start, also
# under an open dialog, which stays open.
focus lost
expect root.sndVar true
expect-log sound stop-all
focus lost
expect-no-log stop-all
focus gained
expect root.sndVar false
expect-log music start bg

key back
expect gameAll.backButOpt 1
focus lost
focus gained
expect gameAll.backButOpt 0
expect gameAll.exitBg.visible true
expect-log music start bg
# After the focus came back, the back key is taken again and leaves the dialog open.
key back
expect gameAll.backButOpt 1
expect gameAll.exitBg.visible true
expect-no-log exit
