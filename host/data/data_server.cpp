// data_server.cpp: the client protocol (registration, broadcast, suspension) and the class table.
#include "host/data/data_server.h"

#include <algorithm>

#include "host/data/data_arguments.h"
#include "host/data/field_spec.h"
#include "host/data/hyper_label.h"
#include "host/rt/class_info.h"
#include "host/rt/host_error.h"
#include "host/rt/late_binding.h"
#include "host/rt/scope_exit.h"

namespace tabrix {
namespace {

using namespace literals;

// Keeps a list of client objects, sends them notification codes by calling their NOTIFY by name,
// and maps the names of the class table to C++ virtuals. Close asks for consent through
// ConsentToClose and AskConsent, and FinishClose then marks the server closed, tells the clients
// and releases them. The client list and the suspension counter steer both paths: while the
// counter is above 0, neither questions nor broadcasts go out. Field operations given a name
// resolve it with FieldNumber and check the range against FCount. The base class has no fields, so
// subclasses supply the values.
DataServer& Self(Object& self) { return static_cast<DataServer&>(self); }

// An empty reference is answered as the null object, not as NIL, so a caller by name gets an
// object value in either case.
Usual ObjectOrNil(Ref<Object> obj) { return obj ? Usual(std::move(obj)) : Usual::NullObject(); }

// The wrappers only convert arguments and call virtuals, so a C++ subclass's override is reached
// without registering the name again. ORDERKEYNO is entered both as a method and as an access, so
// it can be called either way.
void RegisterMembers(ClassInfo& c) {
  c.Method("REGISTERCLIENT",
           [](Object& self, Args a) { return Usual(Self(self).RegisterClient(Arg(a, 0))); })
      .Method("UNREGISTERCLIENT",
              [](Object& self, Args a) {
                return Usual(Self(self).UnregisterClient(Arg(a, 0), OptionalLogic(Arg(a, 1))));
              })
      .Method("NOTIFY",
              [](Object& self, Args a) { return Self(self).Notify(Arg(a, 0).AsLong(), Arg(a, 1)); })
      .Method("SUSPENDNOTIFICATION",
              [](Object& self, Args) { return Usual(Self(self).SuspendNotification()); })
      .Method("RESETNOTIFICATION",
              [](Object& self, Args) { return Usual(Self(self).ResetNotification()); })
      .Method("CLOSE", [](Object& self, Args) { return Usual(Self(self).Close()); })
      .Access("USED", [](Object& self) { return Usual(Self(self).Used()); })
      .Method("GOTOP", [](Object& self, Args) { return Usual(Self(self).GoTop()); })
      .Method("GOBOTTOM", [](Object& self, Args) { return Usual(Self(self).GoBottom()); })
      .Method("GOTO", [](Object& self, Args a) { return Usual(Self(self).GoTo(Arg(a, 0).AsLong())); })
      .Method("SKIP",
              [](Object& self, Args a) { return Usual(Self(self).Skip(OptionalLong(Arg(a, 0), 1))); })
      .Access("RECNO", [](Object& self) { return Usual(Self(self).RecNo()); })
      .Access("BOF", [](Object& self) { return Usual(Self(self).Bof()); })
      .Access("EOF", [](Object& self) { return Usual(Self(self).Eof()); })
      .Access("LASTREC", [](Object& self) { return Usual(Self(self).LastRec()); })
      .Access("RECCOUNT", [](Object& self) { return Usual(Self(self).RecCount()); })
      .Method("INDEXORD", [](Object& self, Args) { return Usual(Self(self).IndexOrd()); })
      .Method("ORDERKEYNO", [](Object& self, Args) { return Self(self).OrderKeyNo(); })
      .Access("ORDERKEYNO", [](Object& self) { return Self(self).OrderKeyNo(); })
      .Method("ORDERKEYCOUNT", [](Object& self, Args) { return Usual(Self(self).OrderKeyCount()); })
      .Method("ORDERINFO",
              [](Object& self, Args a) { return Self(self).OrderInfo(OptionalLong(Arg(a, 0), 1)); })
      .Method("INDEXKEY", [](Object& self, Args) { return Usual(Self(self).IndexKey()); })
      .Access("FILTER", [](Object& self) { return Usual(Self(self).Filter()); })
      .Access("FCOUNT", [](Object& self) { return Usual(Self(self).FCount()); })
      .Method("FIELDGET",
              [](Object& self, Args a) {
                DataServer& s = Self(self);
                // A number passes through FieldNumber unchecked and is left to FieldGet's range
                // check; an unknown name already raises in FieldNumber.
                return s.FieldGet(s.FieldNumber(Arg(a, 0)));
              })
      .Method("FIELDPUT",
              [](Object& self, Args a) {
                DataServer& s = Self(self);
                return s.FieldPut(s.FieldNumber(Arg(a, 0)), Arg(a, 1));
              })
      .Method("FIELDSYM",
              [](Object& self, Args a) { return Usual(Self(self).FieldSym(Arg(a, 0).AsLong())); })
      .Method("FIELDNAME",
              [](Object& self, Args a) { return Usual(Self(self).FieldName(Arg(a, 0).AsLong())); })
      .Method("FIELDPOS",
              [](Object& self, Args a) {
                const Usual& name = Arg(a, 0);
                // Unlike FieldNumber, this does not raise for an unsuitable value: anything but a
                // symbol or text, a number included, answers 0, as an unknown name does.
                if (name.IsSymbol()) return Usual(Self(self).FieldPos(name.AsSymbol()));
                if (name.IsString()) return Usual(Self(self).FieldPos(String2Symbol(name.AsText())));
                return Usual(0);
              })
      .Method("FIELDSPEC",
              [](Object& self, Args a) {
                DataServer& s = Self(self);
                return ObjectOrNil(s.FieldSpec(s.FieldNumber(Arg(a, 0))));
              })
      .Method("FIELDHYPERLABEL",
              [](Object& self, Args a) {
                DataServer& s = Self(self);
                return ObjectOrNil(s.FieldHyperLabel(s.FieldNumber(Arg(a, 0))));
              })
      .Access("DBSTRUCT", [](Object& self) { return Usual(Self(self).DbStruct()); })
      .Method("FIELDINFO",
              [](Object& self, Args a) { return Self(self).FieldInfo(Arg(a, 0).AsLong(), Arg(a, 1)); })
      .Access("DELETED", [](Object& self) { return Usual(Self(self).Deleted()); })
      .Method("DELETE", [](Object& self, Args) { return Usual(Self(self).Delete()); })
      .Method("RECALL", [](Object& self, Args) { return Usual(Self(self).Recall()); })
      .Method("APPEND", [](Object& self, Args) { return Usual(Self(self).Append()); })
      .Method("COMMIT", [](Object& self, Args) { return Usual(Self(self).Commit()); })
      .Access("READONLY", [](Object& self) { return Usual(Self(self).ReadOnly()); });
}

}  // namespace

const ClassInfo& DataServer::StaticClass() {
  // The function-local static runs Define once, on the first call; later calls return the same
  // class entry.
  static const ClassInfo& cls = ClassInfo::Define<DataServer>("DATASERVER", RegisterMembers);
  return cls;
}

bool DataServer::IsClient(const Object& client) const noexcept {
  // Clients are compared by address, so two distinct objects with equal contents count as two
  // clients.
  return std::any_of(clients_.begin(), clients_.end(),
                     [&](const Ref<Object>& c) { return c.get() == &client; });
}

bool DataServer::RegisterClient(const Usual& client) {
  // The check comes before AsObject, so only a value with a NOTIFY method gets into the list and
  // Notify can call each entry.
  if (!IsMethod(client, "NOTIFY"_sym)) return false;
  Ref<Object> obj = client.AsObject();
  if (!IsClient(*obj)) clients_.push_back(std::move(obj));
  return true;
}

bool DataServer::UnregisterClient(const Usual& client, bool closeWhenLast) {
  bool found = false;
  if (client.IsObject() && !client.IsNullObject()) {
    // The bare pointer is used only for comparison; the caller's value keeps the object alive
    // meanwhile.
    const Object* obj = client.AsObject().get();
    auto it = std::find_if(clients_.begin(), clients_.end(),
                           [&](const Ref<Object>& c) { return c.get() == obj; });
    if (it != clients_.end()) {
      clients_.erase(it);
      found = true;
    }
  }
  // The test does not depend on found: with closeWhenLast, an unregistered client also closes an
  // open server that has no clients. As the list is empty here, ConsentToMove has nobody to ask.
  if (closeWhenLast && clients_.empty() && Used()) Close();
  return found;
}

Usual DataServer::Notify(int32_t code, const Usual& description) {
  if (suspend_ > 0 || clients_.empty()) return true;
  // The copy holds references, so a client that unregisters itself inside NOTIFY stays alive until
  // the loop ends, and the erase cannot disturb the iteration. A client registered during the
  // broadcast is not in the copy and first hears the next one.
  const std::vector<Ref<Object>> copy = clients_;
  for (const Ref<Object>& client : copy) {
    if (!IsClient(*client)) continue;  // unregistered during this broadcast
    Usual answer = Send(*client, "NOTIFY"_sym, code, description);
    // Only a LOGIC FALSE refuses. A NOTIFY that answers NIL or a number therefore consents.
    if (code == SERVERNOTIFY_INTENTTOMOVE && answer.IsLogic() && !answer.AsLogic()) return false;
  }
  return true;
}

int32_t DataServer::SuspendNotification() { return ++suspend_; }

int32_t DataServer::ResetNotification() {
  // Suspensions nest: after two, the first reset leaves 1 and notification stays off, the second
  // leaves 0 and turns it on, and a third still answers 0.
  if (suspend_ > 0) --suspend_;
  return suspend_;
}

bool DataServer::AskConsent() {
  // The question goes through the virtual Notify, so an override can decide the answer; here too
  // anything but a LOGIC FALSE counts as consent.
  Usual answer = Notify(SERVERNOTIFY_INTENTTOMOVE);
  return !(answer.IsLogic() && !answer.AsLogic());
}

bool DataServer::Close() {
  // closed_ is tested again because a client may call Close while it is being asked. That inner
  // call passes ConsentToClose at once and finishes the close, and the outer call then answers
  // FALSE instead of closing twice.
  if (closed_ || !ConsentToClose() || closed_) return false;
  return FinishClose();
}

bool DataServer::ConsentToClose() {
  if (askingToClose_) return true;
  askingToClose_ = true;
  // The flag is reset even when a client's NOTIFY throws; if it stayed set, every later close
  // would skip the question.
  ScopeExit asked([this] { askingToClose_ = false; });
  return ConsentToMove();
}

bool DataServer::FinishClose() {
  if (closed_) return false;
  // Set before the broadcast, so that clients handling code 0 already see USED as FALSE and a
  // Close from their handler returns at once. The list is cleared only afterwards, or nobody would
  // be told.
  closed_ = true;
  Broadcast(SERVERNOTIFY_CLOSE);
  clients_.clear();
  return true;
}

bool DataServer::Commit() {
  // There is nothing to write at this level; the clients are only told that a commit completed.
  Broadcast(SERVERNOTIFY_COMPLETION, "COMMIT"_sym);
  return true;
}

// With 3 fields and n = 5 the text reads "field 5 is outside 1..3"; n also travels with the error
// as its argument.
void DataServer::FieldNumberError(int32_t n, int32_t count, const char* operation) {
  throw HostError(ErrorKind::Bound,
                  "field " + std::to_string(n) + " is outside 1.." + std::to_string(count),
                  operation, {Usual(n)});
}

int32_t DataServer::FieldNumber(const Usual& field) {
  // No range check here: callers pass the number on to operations that check it against FCount.
  if (field.IsNumeric()) return field.AsLong();
  Symbol name;
  if (field.IsSymbol()) {
    name = field.AsSymbol();
  } else if (field.IsString()) {
    name = String2Symbol(field.AsText());
  } else {
    throw HostError(ErrorKind::TypeMismatch, "a field is named by a number, symbol or text",
                    "FIELDPOS", {field});
  }
  const int32_t n = FieldPos(name);
  // FieldPos answers 0 for an unknown name. Raising here means a name never yields 0 as a field
  // number.
  if (n == 0) {
    throw HostError(ErrorKind::Argument, "unknown field " + name.Name(), "FIELDPOS", {field});
  }
  return n;
}

// With the base's FCount of 0 the check raises for every n. The NIL is reached only when a
// subclass has fields but does not override this method.
Usual DataServer::FieldGet(int32_t n) {
  CheckFieldNumber(n, "FIELDGET");
  return {};
}

Usual DataServer::FieldPut(int32_t n, const Usual& value) {
  CheckFieldNumber(n, "FIELDPUT");
  return value;
}

Symbol DataServer::FieldSym(int32_t n) {
  CheckFieldNumber(n, "FIELDSYM");
  return {};
}

Ref<FieldSpec> DataServer::FieldSpec(int32_t n) {
  CheckFieldNumber(n, "FIELDSPEC");
  return nullptr;
}

Ref<HyperLabel> DataServer::FieldHyperLabel(int32_t n) {
  CheckFieldNumber(n, "FIELDHYPERLABEL");
  return nullptr;
}

Usual DataServer::FieldInfo(int32_t kind, const Usual& field) {
  const int32_t n = FieldNumber(field);
  // The field is checked before kind is looked at, so a bad field number raises even for a kind
  // that would answer NIL.
  CheckFieldNumber(n, "FIELDINFO");
  // The type is qualified because inside the class the plain name FieldSpec finds the method.
  Ref<tabrix::FieldSpec> spec = FieldSpec(n);
  switch (kind) {
    case 1: return FieldName(n);
    case 2: return spec ? Usual(spec->ValType()) : Usual();
    case 3: return spec ? Usual(spec->Length()) : Usual();
    case 4: return spec ? Usual(spec->Decimals()) : Usual();
    default: return {};
  }
}

}  // namespace tabrix
