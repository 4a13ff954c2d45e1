# The back key offline: the dialog opens and pauses, continue resumes, a second back key
# while the dialog it opened shows goes to the platform, which ends the app.
net probe fail
expect root.netStatus 2
key back
expect gameAll.exitBg.visible true
expect gameAll.Pause true
expect gameAll.backButOpt 1
expect-log sound stop-all
expect-no-log rate launch
screenshot pause_dialog.png

tap gameAll.exitBg.conBtn
expect gameAll.exitBg.visible false
expect gameAll.Pause false
expect gameAll.backButOpt 0
expect-log music start bg

# Back, continue, back again opens the dialog again.
key back
expect gameAll.exitBg.visible true
expect gameAll.backButOpt 1

# The second back key is not consumed: the platform ends the app.
key back
expect-log exit 0
expect-no-log rate launch
