// The precompiled headers' owner needs one source of its own; it compiles to nothing.
