// late_binding_test.cpp: class tables, inheritance, overrides, fields and instance creation.
#include "host/rt/late_binding.h"

#include <gtest/gtest.h>

#include <string>

#include "host/rt/class_info.h"
#include "host/rt/host_error.h"

namespace tabrix {
namespace {

using namespace literals;

// SHAPE: METHOD DESCRIBE, ACCESS SIDES, ACCESS/ASSIGN WIDTH, instance variable COLOR; instances
// take fields at run time.
class Shape : public Object {
 public:
  // The first call registers the class and later calls hand back the same descriptor. Class() goes
  // through it too, so asking an instance for its class is enough to register it.
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  // Virtual because the DESCRIBE entry casts to Shape& and calls this. That one entry thereby
  // reaches the override of a derived class, and SQUARE needs no DESCRIBE entry of its own.
  virtual std::string Describe(const std::string& prefix) const { return prefix + "shape"; }
  virtual int32_t Sides() const { return 0; }
  int32_t Width() const { return width_; }
  void Width(int32_t w) { width_ = w; }

 private:
  // The width of a shape created without one, so a SQUARE made with no argument has AREA 1.
  int32_t width_ = 1;
};

// SQUARE inherits from SHAPE, overrides DESCRIBE and SIDES and adds METHOD AREA; created from
// arguments (the width).
class Square : public Shape {
 public:
  // A NIL first argument keeps the inherited width of 1. CreateInstance("SQUARE", 3) ends here
  // with width 3.
  explicit Square(Args args) {
    if (!Arg(args, 0).IsNil()) Width(Arg(args, 0).AsLong());
  }
  static const ClassInfo& StaticClass();
  // AppSquare inherits this unchanged, so it answers SQUARE's descriptor and is served by SQUARE's
  // member table.
  const ClassInfo& Class() const override { return StaticClass(); }

  std::string Describe(const std::string& prefix) const override { return prefix + "square"; }
  int32_t Sides() const override { return 4; }
  int32_t Area() const { return Width() * Width(); }
};

// An application subclass that registers nothing: its override still serves every route.
class AppSquare : public Square {
 public:
  using Square::Square;
  std::string Describe(const std::string& prefix) const override { return prefix + "app square"; }
};

// STRICT: no run-time fields, and no factory (its constructor needs a C++ argument).
class Strict : public Object {
 public:
  explicit Strict(int) {}
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }
};

// The static local makes Define run once however often this is called; a second Define under a
// taken name raises Argument. The lambdas receive a plain Object& and cast it unchecked, so they
// rely on being called with a Shape or a class derived from it.
const ClassInfo& Shape::StaticClass() {
  static const ClassInfo& cls = ClassInfo::Define<Shape>("Shape", [](ClassInfo& c) {
    // WIDTH gets an ACCESS and an ASSIGN, each picking its Width overload by the argument count.
    // SIDES gets an ACCESS alone, so assigning to it raises NoVariable.
    c.Method("DESCRIBE",
             [](Object& self, Args a) {
               // AsText needs a text, so a number passed to DESCRIBE ends in TypeMismatch.
               return Usual(static_cast<Shape&>(self).Describe(std::string(Arg(a, 0).AsText())));
             })
        .Access("SIDES", [](Object& self) { return Usual(static_cast<Shape&>(self).Sides()); })
        .Access("WIDTH", [](Object& self) { return Usual(static_cast<Shape&>(self).Width()); })
        .Assign("WIDTH", [](Object& self, const Usual& v) { static_cast<Shape&>(self).Width(v.AsLong()); })
        .IVar("COLOR")
        .DynamicFields();
  });
  return cls;
}

const ClassInfo& Square::StaticClass() {
  // The second template argument names the base class. SQUARE's descriptor links to SHAPE's
  // through Super(), and member lookup continues there, so AREA is all that is entered here.
  static const ClassInfo& cls = ClassInfo::Define<Square, Shape>("SQUARE", [](ClassInfo& c) {
    c.Method("AREA", [](Object& self, Args) { return Usual(static_cast<Square&>(self).Area()); });
  });
  return cls;
}

const ClassInfo& Strict::StaticClass() {
  // Defined without a set-up lambda: no members are entered and DynamicFields() is not called, so
  // IVarPut under a new name is refused.
  static const ClassInfo& cls = ClassInfo::Define<Strict>("STRICT");
  return cls;
}

// Holds no state of its own. The registrations hang on function statics and outlast each test, so
// tests may create classes by name in any order, each with its own instances.
class LateBinding : public ::testing::Test {
 protected:
  // What a library's start-up does: register its classes once, so they can be created by name.
  static void SetUpTestSuite() {
    // Brings in SHAPE as well, as the base of SQUARE; the tests create "SHAPE" by name without
    // registering it themselves.
    Square::StaticClass();
    // Needed for the "class without factory" case: an unregistered STRICT would raise the same
    // NoClass, and the case would pass without testing the factory.
    Strict::StaticClass();
  }
};

// Puts each name to the three queries and expects the flags of its row. IsAccess is asked through
// a Usual and the others on the object itself, so both ways of passing the instance are used.
TEST_F(LateBinding, DeclaredMembersIncludeInheritedOnes) {
  Ref<Object> sq = CreateInstance("SQUARE"_sym);
  struct Case {
    const char* name;
    bool method, access, assign;
  };
  const Case cases[] = {
      {"DESCRIBE", true, false, false},  // inherited METHOD
      {"AREA", true, false, false},      // own METHOD
      {"SIDES", false, true, false},     // inherited ACCESS
      {"WIDTH", false, true, true},      // inherited ACCESS and ASSIGN
      {"color", false, false, false},    // an instance variable is neither
      {"NOPE", false, false, false},
  };
  for (const Case& c : cases) {
    Symbol name = String2Symbol(c.name);
    EXPECT_EQ(IsMethod(*sq, name), c.method) << c.name;
    EXPECT_EQ(IsAccess(Usual(sq), name), c.access) << c.name;
    EXPECT_EQ(IsAssign(*sq, name), c.assign) << c.name;
  }
  Ref<Object> shape = CreateInstance("shape"_sym);
  EXPECT_FALSE(IsMethod(*shape, "AREA"_sym));  // a subclass's member is not the base's
  // NIL and the null object answer false here, whereas Send to either raises TypeMismatch.
  EXPECT_FALSE(IsMethod(Usual(), "DESCRIBE"_sym));
  EXPECT_FALSE(IsAccess(Usual::NullObject(), "SIDES"_sym));
}

// SQUARE's own set-up does not call DynamicFields(); the permission to add TAG comes from SHAPE.
// The field belongs to this one instance and not to the class table, which is why the member
// queries deny it.
TEST_F(LateBinding, DynamicFieldIsReadAndWrittenButNotCountedAsMember) {
  Ref<Object> sq = CreateInstance("SQUARE"_sym);
  EXPECT_EQ(IVarPut(*sq, "TAG"_sym, "red").AsText(), "red");
  EXPECT_EQ(IVarGet(Usual(sq), "tag"_sym).AsText(), "red");
  EXPECT_FALSE(IsAccess(*sq, "TAG"_sym));
  EXPECT_FALSE(IsAssign(*sq, "TAG"_sym));
  EXPECT_FALSE(IsMethod(*sq, "TAG"_sym));

  // A declared variable reads as NIL before its first write, while an undeclared name such as FLY
  // raises NoVariable.
  EXPECT_TRUE(IVarGet(*sq, "COLOR"_sym).IsNil());  // declared, not yet set
  IVarPut(Usual(sq), "COLOR"_sym, 3);
  EXPECT_EQ(IVarGet(*sq, "COLOR"_sym).AsLong(), 3);
}

TEST_F(LateBinding, OverrideIsReachedBySendAndByTheTypedCall) {
  // AppSquare has no registered name, so it is built with MakeRef. The empty Args leave its width
  // at 1.
  Ref<AppSquare> app = MakeRef<AppSquare>(Args{});
  Shape& typed = *app;
  EXPECT_EQ(typed.Describe("an "), "an app square");
  EXPECT_EQ(Send(*app, "DESCRIBE"_sym, "an ").AsText(), "an app square");
  EXPECT_EQ(Send(Usual(app), "describe"_sym, "an ").AsText(), "an app square");

  Ref<Object> sq = CreateInstance("SQUARE"_sym, 3);
  EXPECT_EQ(Send(*sq, "DESCRIBE"_sym, "a ").AsText(), "a square");
  // IVarGet runs the ACCESS registered by SHAPE; its virtual call to Sides() gives 4 for the
  // square and 0 for the plain shape below.
  EXPECT_EQ(IVarGet(*sq, "SIDES"_sym).AsLong(), 4);
  EXPECT_EQ(IVarGet(*CreateInstance("SHAPE"_sym), "SIDES"_sym).AsLong(), 0);
}

TEST_F(LateBinding, AccessAndAssignCallTheTypedMembers) {
  Ref<Object> sq = CreateInstance("SQUARE"_sym, 3);
  auto& square = static_cast<Square&>(*sq);
  EXPECT_EQ(square.Width(), 3);
  // Runs the ASSIGN lambda, which sets width_ itself. The typed Width() therefore sees 5 at once
  // and AREA gives 5 * 5 = 25.
  EXPECT_EQ(IVarPut(*sq, "WIDTH"_sym, 5).AsLong(), 5);
  EXPECT_EQ(square.Width(), 5);
  EXPECT_EQ(Send(*sq, "AREA"_sym).AsLong(), 25);
  square.Width(2);
  EXPECT_EQ(IVarGet(*sq, "WIDTH"_sym).AsLong(), 2);
  EXPECT_EQ(sq->FindField("WIDTH"_sym), nullptr);  // the ASSIGN, not a field, took the value
}

TEST_F(LateBinding, ClassQueriesAndCreationFromASymbol) {
  Ref<Object> sq = CreateInstance("Square"_sym, 4);
  // The class keeps its registered spelling, even though the instance was asked for as "Square".
  EXPECT_EQ(ClassName(*sq), "SQUARE"_sym);
  EXPECT_TRUE(IsInstanceOf(*sq, "SQUARE"_sym));
  EXPECT_TRUE(IsInstanceOf(Usual(sq), "SHAPE"_sym));
  EXPECT_TRUE(IsInstanceOf(*sq, "OBJECT"_sym));
  EXPECT_FALSE(IsInstanceOf(*sq, "STRICT"_sym));
  EXPECT_FALSE(IsInstanceOf(*CreateInstance("SHAPE"_sym), "SQUARE"_sym));
  EXPECT_FALSE(IsInstanceOf(Usual::NullObject(), "OBJECT"_sym));
  // A text that merely spells the class name is not an instance of it; the answer is false, not an
  // error.
  EXPECT_FALSE(IsInstanceOf(Usual("SQUARE"), "SQUARE"_sym));

  EXPECT_TRUE(ClassDerivesFrom("SQUARE"_sym, "SHAPE"_sym));
  EXPECT_TRUE(ClassDerivesFrom("SQUARE"_sym, "SQUARE"_sym));
  EXPECT_FALSE(ClassDerivesFrom("SHAPE"_sym, "SQUARE"_sym));
  EXPECT_FALSE(ClassDerivesFrom("NOSUCHCLASS"_sym, "OBJECT"_sym));

  // Compares addresses, which works because each StaticClass() hands back the one descriptor of
  // its class.
  EXPECT_EQ(ClassInfo::Find("SQUARE"_sym)->Super(), &Shape::StaticClass());
  EXPECT_EQ(static_cast<Square&>(*sq).Area(), 16);
  // The temporary Usual made for the SHAPE query shared the instance and has released it, leaving
  // sq as the sole reference.
  EXPECT_EQ(sq->RefCount(), 1);
}

TEST_F(LateBinding, UnknownMembersAndClassesRaise) {
  Ref<Object> sq = CreateInstance("SQUARE"_sym);
  // Built with MakeRef, since CreateInstance("STRICT") is itself one of the failing cases.
  Ref<Object> strict = MakeRef<Strict>(1);
  struct Case {
    const char* name;
    std::function<void()> call;
    ErrorKind kind;
  };
  // Each row must raise exactly its own kind. The last one calls Define directly, because
  // Shape::StaticClass() would just return the existing descriptor and never reach the duplicate
  // name.
  const Case cases[] = {
      {"unknown method", [&] { Send(*sq, "FLY"_sym); }, ErrorKind::NoMethod},
      {"ACCESS is no method", [&] { Send(*sq, "SIDES"_sym); }, ErrorKind::NoMethod},
      {"unknown variable", [&] { IVarGet(*sq, "FLY"_sym); }, ErrorKind::NoVariable},
      {"METHOD is no variable", [&] { IVarGet(*sq, "AREA"_sym); }, ErrorKind::NoVariable},
      {"ACCESS without ASSIGN", [&] { IVarPut(*sq, "SIDES"_sym, 3); }, ErrorKind::NoVariable},
      {"no run-time fields", [&] { IVarPut(*strict, "TAG"_sym, 1); }, ErrorKind::NoVariable},
      {"unknown class", [] { CreateInstance("NOSUCHCLASS"_sym); }, ErrorKind::NoClass},
      {"class without factory", [] { CreateInstance("STRICT"_sym); }, ErrorKind::NoClass},
      {"send to NIL", [] { Send(Usual(), "DESCRIBE"_sym); }, ErrorKind::TypeMismatch},
      {"send to null object", [] { Send(Usual::NullObject(), "DESCRIBE"_sym); },
       ErrorKind::TypeMismatch},
      {"wrong argument type", [&] { Send(*sq, "DESCRIBE"_sym, 1); }, ErrorKind::TypeMismatch},
      {"class registered twice", [] { ClassInfo::Define<Shape>("SQUARE"); }, ErrorKind::Argument},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      // Reached when the call returns normally; the failure is recorded and the remaining rows
      // still run.
      ADD_FAILURE() << c.name << " did not raise";
    } catch (const HostError& e) {
      EXPECT_EQ(e.Kind(), c.kind) << c.name << ": " << e.what();
    }
  }
}

TEST_F(LateBinding, FieldSetInCodeIsReadByIVarGet) {
  Ref<Object> strict = MakeRef<Strict>(1);
  // SetField works although STRICT takes no run-time fields through IVarPut. Once TAG exists on
  // the instance, IVarPut may change it.
  strict->SetField("TAG"_sym, "set");
  EXPECT_EQ(IVarGet(*strict, "TAG"_sym).AsText(), "set");
  EXPECT_EQ(IVarPut(*strict, "TAG"_sym, "again").AsText(), "again");  // an existing field
  EXPECT_EQ(IVarGet(*strict, "TAG"_sym).AsText(), "again");
}

}  // namespace
}  // namespace tabrix
