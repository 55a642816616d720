"""Made things for the level pack: vehicles, buildings and everyday objects."""

# (shape name, builder) in the order they join the pack, after the levels of make_levels.py.
LEVELS = []
# Entries for the pool of endless play.
POOL = []
