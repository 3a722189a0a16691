# The two workloads of the side-by-side run, built the way a Godot game would build them:
#   scene:    2,000 nodes in 20 groups, 500 of them sprites from one atlas that move every frame,
#             under a canvas layer of 12 widgets (panels, labels, buttons);
#   cleaning: a 512 x 512 viewport that is never cleared receives 20 soft stamps a frame from a
#             brush moving over it; five times a second its texture is read back and its coverage
#             counted (shrunk natively to 32 x 32 by 2x2 averages, then summed here: an estimate,
#             where our engine counts exactly).
# Each frame's main-thread CPU time (the kernel's count for this thread, from one _process to
# the next, so the frame's drawing is in it) and wall time go to the JSON file named by --out=.
# Run: godot3 --path bench/peers/godot --fixed-fps 60 -- --workload=scene --out=FILE
extends Node2D

const WARM_FRAMES = 60
const MEASURED_FRAMES = 600
const GROUPS = 20
const OBJECTS_PER_GROUP = 100
const SPRITE_EVERY = 4
const WIDGETS = 12
const MASK_SIZE = 512
const STAMPS_PER_FRAME = 20
const READ_EVERY_FRAMES = 12

var workload = "scene"
var out_path = ""
var frame = 0
var cpu_ms = []
var wall_ms = []
var last_cpu_ns = -1
var last_wall_us = -1
var sprites = []
var stamps = []
var mask = null
var readings = 0
var covered = 0.0


func _ready():
	for arg in OS.get_cmdline_args():
		if arg.begins_with("--workload="):
			workload = arg.substr(11, arg.length() - 11)
		elif arg.begins_with("--out="):
			out_path = arg.substr(6, arg.length() - 6)
	if workload == "scene":
		build_scene()
	else:
		build_cleaning()


func thread_cpu_ns():
	var f = File.new()
	if f.open("/proc/thread-self/schedstat", File.READ) != OK:
		return 0
	var line = f.get_line()
	f.close()
	return int(line.split(" ")[0])


func atlas():
	# One 256 x 256 atlas of 16 coloured cells.
	var image = Image.new()
	image.create(256, 256, false, Image.FORMAT_RGBA8)
	image.lock()
	for y in range(256):
		for x in range(256):
			var cell = (y / 64) * 4 + (x / 64)
			image.set_pixel(x, y, Color.from_hsv(cell / 16.0, 0.6, 0.9))
	image.unlock()
	var texture = ImageTexture.new()
	texture.create_from_image(image)
	return texture


func build_scene():
	var sheet = atlas()
	var made = 0
	for g in range(GROUPS):
		var group = Node2D.new()
		add_child(group)
		for i in range(OBJECTS_PER_GROUP):
			var node
			if made % SPRITE_EVERY == 0:
				node = Sprite.new()
				var region = AtlasTexture.new()
				region.atlas = sheet
				var cell = (made / SPRITE_EVERY) % 16
				region.region = Rect2((cell % 4) * 64, (cell / 4) * 64, 64, 64)
				node.texture = region
				node.scale = Vector2(0.5, 0.5)
				sprites.append(node)
			else:
				node = Node2D.new()
			node.position = Vector2((made % 25) * 28 + 20, (made / 25) * 15 + 20)
			group.add_child(node)
			made += 1
	var layer = CanvasLayer.new()
	add_child(layer)
	for i in range(WIDGETS):
		var widget
		match i % 3:
			0:
				widget = Panel.new()
			1:
				widget = Label.new()
				widget.text = "Label %d" % i
			_:
				widget = Button.new()
				widget.text = "Button %d" % i
		widget.rect_position = Vector2((i % 3) * 200 + 60, (i / 3) * 100 + 400)
		widget.rect_size = Vector2(160, 60)
		layer.add_child(widget)


func soft_brush():
	var size = 64
	var image = Image.new()
	image.create(size, size, false, Image.FORMAT_RGBA8)
	image.lock()
	for y in range(size):
		for x in range(size):
			var d = Vector2((x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1).length()
			image.set_pixel(x, y, Color(1, 1, 1, clamp(1.0 - d, 0.0, 1.0)))
	image.unlock()
	var texture = ImageTexture.new()
	texture.create_from_image(image)
	return texture


func build_cleaning():
	mask = Viewport.new()
	mask.size = Vector2(MASK_SIZE, MASK_SIZE)
	mask.transparent_bg = true
	mask.usage = Viewport.USAGE_2D
	mask.render_target_update_mode = Viewport.UPDATE_ALWAYS
	mask.render_target_clear_mode = Viewport.CLEAR_MODE_NEVER
	add_child(mask)
	var brush = soft_brush()
	for i in range(STAMPS_PER_FRAME):
		var stamp = Sprite.new()
		stamp.texture = brush
		stamp.scale = Vector2(48.0 / 64.0, 48.0 / 64.0)
		mask.add_child(stamp)
		stamps.append(stamp)


func brush_at(t):
	return Vector2(256.0 + 200.0 * sin(t * 1.3), 256.0 + 200.0 * sin(t * 0.7 + 1.0))


func read_coverage():
	var image = mask.get_texture().get_data()
	while image.get_width() > 32:
		image.shrink_x2()
	image.lock()
	var sum = 0.0
	for y in range(image.get_height()):
		for x in range(image.get_width()):
			sum += image.get_pixel(x, y).a
	image.unlock()
	covered = sum / (image.get_width() * image.get_height())
	readings += 1


func _process(_delta):
	var now_cpu = thread_cpu_ns()
	var now_wall = OS.get_ticks_usec()
	# The frame that just ended: from the last _process to this one.
	if last_cpu_ns >= 0 and frame > WARM_FRAMES:
		cpu_ms.append((now_cpu - last_cpu_ns) / 1e6)
		wall_ms.append((now_wall - last_wall_us) / 1e3)
	last_cpu_ns = now_cpu
	last_wall_us = now_wall
	if frame >= WARM_FRAMES + MEASURED_FRAMES:
		finish()
		return
	var t = frame / 60.0
	if workload == "scene":
		for i in range(sprites.size()):
			var s = sprites[i]
			s.position += Vector2(0.6 * sin(t + i), 0.6 * cos(t))
	else:
		for i in range(STAMPS_PER_FRAME):
			stamps[i].position = brush_at((frame + float(i) / STAMPS_PER_FRAME) / 60.0)
		if frame % READ_EVERY_FRAMES == 0:
			read_coverage()
	frame += 1


func spread(samples):
	var sorted = samples.duplicate()
	sorted.sort()
	var n = sorted.size()
	if n == 0:
		return {"median": 0, "p99": 0, "max": 0}
	return {"median": sorted[int((n - 1) * 0.5)], "p99": sorted[int(ceil(0.99 * n)) - 1], "max": sorted[n - 1]}


func finish():
	var result = {
		"ok": true,
		"engine": "Godot " + Engine.get_version_info()["string"],
		"workload": workload,
		"frames": cpu_ms.size(),
		"mainThreadCpuMs": spread(cpu_ms),
		"frameWallMs": spread(wall_ms),
	}
	if workload == "scene":
		result["sprites"] = sprites.size()
	else:
		result["readings"] = readings
		result["covered"] = covered
	var f = File.new()
	if out_path != "" and f.open(out_path, File.WRITE) == OK:
		f.store_string(to_json(result))
		f.close()
	get_tree().quit()
