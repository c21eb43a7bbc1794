#pragma once

// Instants as seconds since 2001-01-01T00:00:00Z, the epoch of the cache's entry files.

// The current wall-clock time.
double currentTimeIntervalSinceReferenceDate();
