#pragma once

namespace engine {

// Once at the start of a process, before anything large is made: every block of a megabyte or
// more (a painted picture, a cairo surface, a music track's synthesis buses) then takes pages of
// its own from the system and hands them back when freed. Left to itself glibc raises that
// threshold to the largest block freed so far and carves later ones out of its heaps, where a
// freed block stays resident among smaller live ones; a first run, synthesizing the music on
// worker threads while the screens paint, kept some 25 MB that way. Elsewhere it does nothing.
void GiveLargeBlocksPagesOfTheirOwn();

}  // namespace engine
