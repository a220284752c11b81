extends Node2D

# The picture is read at run time, as the game reads its own, so no import step is needed.
func _ready():
	var image = Image.new()
	if image.load("res://picture.png") != OK:
		push_error("picture.png does not load")
	var texture = ImageTexture.new()
	texture.create_from_image(image)
	$Picture.texture = texture
	yield(get_tree(), "idle_frame")
	get_tree().quit()
