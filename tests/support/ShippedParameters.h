#pragma once

#include "support/ComponentFixture.h"

#include <string>

/// The directory, made by the caller, into which PcaSerialNumberTest saves the board's serial number, so
/// that the site's sn.txt stays for the FRU programming.
constexpr auto boardSerialDirectory = "board";

/// What a factory engineer gives a kind of test on the shipped machines, so that it does its whole work;
/// empty for a kind that keeps its defaults.
ComponentFixture::Attributes ShippedParameters(const std::string& test);
