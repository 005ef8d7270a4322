// The game library: its shell, bridge, sprite and scenes live in the folders beside this one.
