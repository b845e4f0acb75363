#pragma once

#include <cstdint>
#include <string>

// What kind of machine this is, and where the suite runs.

bool kryIsFactory();
bool kryIsDiagsCD();

/// True under the installed operating system, false in the offline diagnostics environment.
bool kryIsOnline();

bool kryIsHealthAvailable();
bool kryIsHealthDriverWrongVersion();
bool kryIsIpmiAvailable();
bool kryIsTavrin2withIPMIAvailable();
bool IsNesk100IPMI();
bool kryIsBrannoc();
bool kryIsStratiq100SeriesServer();
bool kryGetSystemPentrelSupport();
bool kryIsACPISupported();

std::string kryGetProductName();
std::uint16_t kryGetMachineId();

/// A key of the system configuration: the machine id in hexadecimal, or without one the product name.
std::string kryGetMachineOrProductId();

// The processors that the calling thread runs on.

int kryGetCurrentCPU();
std::uint64_t kryGetCpuAvailMask();
void krySetTaskAffinity(std::uint64_t mask);

class DataRepository;
using DataRepositoryProvider = DataRepository* (*)();
void setDataRepositoryProvider(DataRepositoryProvider provider);
