#pragma once

#include <string>

// The entry points of libtccardel.so. A host calls Initialize, then SetCallback, then ExecuteXMLCommand
// any number of times, then Uninitialize. Errors that do not become an answer are thrown to the host.

/// Gets each event as XML. The reply is null, or allocated with new[]; the component frees it.
using EventCallback = char* (*)(const char* event);

class DataRepository;

extern "C" {

/// Optional, before Initialize: the directory of the suite's message catalogues.
void InitializeTCTranslator(const char* path);

/// Creates the component, or reads it back from the element's "persistentFilename".
void Initialize(const char* configuration);

/// Destroys the component, after writing it to the element's "persistentFilename". May be null.
void Uninitialize(const char* configuration);

bool IsInitialized();

// An answer belongs to the component until the matching function frees it, the latest first.
char* SetCallback(EventCallback callback);
void FreeLastSetCallbackResult();
char* ExecuteXMLCommand(const char* command);
void FreeLastExecuteXMLCommandResult();

/// Marks a failed factory run from the diagnostics CD with a file in the current directory.
void CreateTestComponentFailureLogFile(const std::string& componentName);

void SetDataRepositoryProvider(DataRepository* (*provider)());

extern const std::string quor_version;
}
