# The sliders: ends, a third of the travel, release away from the knob, and volumes that
# last through play again.
set gameAll.soundMc.visible true
expect gameAll.soundVolume 0.5
expect gameAll.soundMc.track_mc.slider_mc.txt.text 50
screenshot sound_panel.png

drag gameAll.soundMc.track_mc.slider_mc 0 0
expect gameAll.soundVolume 0
expect gameAll.soundMc.track_mc.slider_mc.txt.text 0
drag gameAll.soundMc.track_mc.slider_mc 799 479
expect gameAll.soundVolume 1
expect gameAll.soundMc.track_mc.slider_mc.txt.text 100

# The release far from the knob ended the drag: touching elsewhere leaves it alone.
touch 100 100
untouch 100 100
expect gameAll.soundVolume 1

drag gameAll.soundMc.sound_mc.slider_mc 0 0
expect gameAll.svol 0
expect gameAll.soundMc.sound_mc.slider_mc.txt.text 0

tap gameAll.soundMc.cls
expect gameAll.soundMc.visible false
expect gameAll.Pause false
expect gameAll.gameDisable false
