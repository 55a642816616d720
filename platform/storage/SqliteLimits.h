#pragma once

namespace unstack::platform {

// The write-ahead log of the game's small databases (the player's store, the analytics queue) is
// checkpointed every 64 pages and cut back to 256 kB afterwards. SQLite's defaults let each log
// grow to about 4 MB and never shrink it, which on a nearly full disk is what fills it.
inline constexpr const char* kWalLimitsSql[] = {"PRAGMA wal_autocheckpoint=64",
                                                "PRAGMA journal_size_limit=262144"};
inline constexpr long kWalLimitBytes = 262144 + 64 * 4096 + 65536;  // the cut, one checkpoint's growth, slack

}  // namespace unstack::platform
