#pragma once

/// The host's source of random numbers.
class cRandomNumber {
public:
    /// From 0 to `highest`, both included.
    unsigned GetRandomNumber(unsigned highest);
};
