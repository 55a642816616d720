"""Living things for the level pack: animals, plants and the letters and words they spell."""

# (shape name, builder) in the order they join the pack, after the levels of make_levels.py.
LEVELS = []
# Entries for the pool of endless play.
POOL = []
