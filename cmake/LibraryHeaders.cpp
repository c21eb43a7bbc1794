// The precompiled library headers need a source to belong to; it has nothing of its own.
