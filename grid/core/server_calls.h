// server_calls.h: the data-server members the grid calls, each by name, so that any object that
// speaks the client protocol serves and an application's overrides are met.
#pragma once

#include <cstdint>

#include "host/rt/array.h"
#include "host/rt/object.h"
#include "host/rt/usual.h"

namespace tabrix {

// Accesses. Record numbers and counts are converted to whole numbers; a logic access answers
// TRUE only for a LOGIC TRUE.
int32_t ServerRecNo(Object& server);
bool ServerBof(Object& server);
bool ServerEof(Object& server);
bool ServerUsed(Object& server);
bool ServerDeleted(Object& server);
int32_t ServerLastRec(Object& server);
int32_t ServerRecCount(Object& server);
// ORDERKEYNO as the server answers it (NIL or another non-number when the position is unknown).
Usual ServerOrderKeyNo(Object& server);
// CHILDREN: the child servers; an answer that is no array gives an empty one.
Ref<Array> ServerChildren(Object& server);

// Methods; the moves answer the server's logic result.
bool ServerGoTop(Object& server);
bool ServerGoBottom(Object& server);
bool ServerGoTo(Object& server, int32_t recNo);
bool ServerSkip(Object& server, int32_t count);
void ServerSuspendNotification(Object& server);
void ServerResetNotification(Object& server);
// INDEXORD(): the active order's number, 0 for none or for a server without the method.
int32_t ServerIndexOrd(Object& server);

}  // namespace tabrix
