#pragma once

namespace quiral {

// Decoded passwords live in the program's memory, so a crash must not leave a copy on disk and
// no other process of the same user may read it. Called first thing by each program's main.
// False when the system refused; elsewhere than Linux it only limits the dump size where it can.
bool desligaCoreDump();

} // namespace quiral
