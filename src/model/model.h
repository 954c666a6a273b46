// The data tree and record types.
