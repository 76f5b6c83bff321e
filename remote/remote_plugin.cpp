// The entry point of the library that holds the HTTP server.
#include "remote/remote_server.h"
#include "remote/remote_service.h"

extern "C" __attribute__((visibility("default"))) RemoteService *
quellix_remote_create_v1(RemoteConsole *console, const QByteArray *token)
{
    return new RemoteServer(*console, *token);
}

// Checked by the compiler against the type the console calls it through.
static_assert(std::is_same_v<decltype(&quellix_remote_create_v1), quellix_remote_create_fn>);
