// expr_binding_test.cpp: expressions against objects (sends, members), work-area fields through
// the field hook, and short-circuit evaluation.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/rt/class_info.h"
#include "host/rt/expr/compiler.h"
#include "host/rt/expr/field_access.h"
#include "host/rt/function_registry.h"
#include "host/rt/late_binding.h"
#include "tests/rt/expr_test_util.h"

namespace tabrix {
namespace {

using exprtest::ForEachWay;
using exprtest::RunFailure;
using exprtest::Same;
using exprtest::Show;
using namespace literals;

// EXPRTESTSERVER: ACCESS NAME, ACCESS/ASSIGN AGE, ACCESS ME (the object itself), METHOD GREET
// and METHOD ADD; no run-time fields.
class ExprTestServer : public Object {
 public:
  // Class() answers the same description for an instance, so lookups by class and by object agree.
  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  std::string name = "Ann";
  int32_t age = 31;
};

const ClassInfo& ExprTestServer::StaticClass() {
  // The static local makes Define run once, on the first call; later calls reuse the reference.
  // NAME gets no Assign on purpose, which the failure cases below rely on. The casts to
  // ExprTestServer hold because these functions are registered for this class.
  static const ClassInfo& cls = ClassInfo::Define<ExprTestServer>("EXPRTESTSERVER", [](ClassInfo& c) {
    c.Access("NAME", [](Object& self) { return Usual(static_cast<ExprTestServer&>(self).name); })
        .Access("AGE", [](Object& self) { return Usual(static_cast<ExprTestServer&>(self).age); })
        .Assign("AGE",
                [](Object& self, const Usual& v) { static_cast<ExprTestServer&>(self).age = v.AsLong(); })
        .Access("ME", [](Object& self) { return Usual(Ref<Object>(&self)); })
        .Method("GREET",
                [](Object& self, Args a) {
                  // The text is copied into a std::string first, so that + can join the pieces.
                  return Usual(std::string(Arg(a, 0).AsText()) + ", " + static_cast<ExprTestServer&>(self).name);
                })
        .Method("ADD", [](Object&, Args a) { return Usual(Arg(a, 0).AsLong() + Arg(a, 1).AsLong()); });
  });
  return cls;
}

TEST(ExprBinding, ColumnExpressionReadsAServerAccess) {
  Ref<ExprTestServer> server = MakeRef<ExprTestServer>();
  // One value for each of the five parameters; those the expression does not use are NIL.
  const std::vector<Usual> args{Usual(server), Usual("smith"), Usual(), Usual(), Usual()};
  ForEachWay("Server:NAME + \", \" + Upper(Arg2)",
             {"Server", "Arg2", "Arg3", "Arg4", "Arg5"}, Args(args),
             [](const Usual& got, const char* way) {
               EXPECT_TRUE(Same(got, Usual("Ann, SMITH"))) << way << ": " << Show(got);
             });
  Ref<CodeBlock> column = CompileBody("Server:NAME + ', ' + Upper(Arg2)", kColumnExpressionParameters);
  // The block takes all the column parameters, though the text names just two.
  EXPECT_EQ(column->PCount(), 5);
  server->name = "Bob";  // read on every evaluation
  EXPECT_EQ(column->Eval(args).AsText(), "Bob, SMITH");
}

TEST(ExprBinding, SendsMembersAndAssignments) {
  Ref<ExprTestServer> server = MakeRef<ExprTestServer>();
  const std::vector<Usual> args{Usual(server)};
  struct Case {
    const char* text;
    Usual want;
  };
  for (const Case& c : std::vector<Case>{
           {"s:AGE", Usual(31)},
           {"s:age + 1", Usual(32)},
           {"s:GREET('Hi')", Usual("Hi, Ann")},
           {"s:Add(1, 2) * 2", Usual(6)},
           {"s:ME:ME:NAME", Usual("Ann")},
           {"s:ME:Greet('Yo') + '!'", Usual("Yo, Ann!")},
           {"-s:AGE", Usual(-31)},
           {"s:AGE := 40, s:AGE", Usual(40)},
           {"ISACCESS(s, #NAME) .AND. !ISASSIGN(s, 'NAME')", Usual(true)},
           {"ISMETHOD(s, #GREET)", Usual(true)},
           {"ISINSTANCEOF(s, #EXPRTESTSERVER)", Usual(true)},
           {"CLASSNAME(s)", Usual("EXPRTESTSERVER"_sym)},
           {"IVARGET(s, #NAME)", Usual("Ann")},
           {"SEND(s, #ADD, 2, 3)", Usual(5)},
           {"IVARPUT(s, 'AGE', 7), s:AGE", Usual(7)},
       }) {
    SCOPED_TRACE(c.text);
    // All rows share one server, and some change its age, so each starts again from 31. The
    // assignments in the table set fixed values, because ForEachWay evaluates a text several times
    // and an increment would give a different result each time.
    server->age = 31;
    ForEachWay(c.text, {"s"}, Args(args), [&](const Usual& got, const char* way) {
      EXPECT_TRUE(Same(got, c.want)) << way << ": " << Show(got);
    });
  }
  server->age = 31;
  // The increment is tested apart from the table for that reason: compiled once and evaluated
  // twice, it must give 32 and then 33. An assignment's own value is the value assigned.
  Ref<CodeBlock> birthday = CompileBody("s:AGE := s:AGE + 1", {"s"});
  EXPECT_TRUE(Same(birthday->Eval(args), Usual(32)));
  EXPECT_TRUE(Same(birthday->Eval(args), Usual(33)));
  EXPECT_EQ(server->age, 33);
  const HostError unknownAccess = RunFailure("a:NOPE", Args(args));
  EXPECT_EQ(unknownAccess.Kind(), ErrorKind::NoVariable);
  // The parentheses make this a method send, so the same unknown name gives NoMethod instead of
  // NoVariable.
  EXPECT_EQ(RunFailure("a:NOPE()", Args(args)).Kind(), ErrorKind::NoMethod);
  EXPECT_EQ(RunFailure("a:NAME := 'x'", Args(args)).Kind(), ErrorKind::NoVariable);  // no ASSIGN
}

// A work area for the field hook: the current one and one named ORDERS.
class TestWorkAreas {
 public:
  TestWorkAreas() {
    // The functions capture this, so they must not stay installed longer than the object lives.
    // SetFieldAccess answers the resolver it replaces, which is kept for the destructor.
    previous_ = SetFieldAccess({
        [this](Symbol alias, Symbol field, Usual& value) {
          auto it = fields_.find({alias, field});
          // Answering false reports an unknown field, which the evaluation turns into a NoVariable
          // error.
          if (it == fields_.end()) return false;
          // Counts successful reads made through the hook; access by Field is not counted.
          ++reads;
          value = it->second;
          return true;
        },
        [this](Symbol alias, Symbol field, const Usual& value) {
          auto it = fields_.find({alias, field});
          // A write does not create a field, so assigning to an unknown name fails just as reading
          // it does.
          if (it == fields_.end()) return false;
          it->second = value;
          return true;
        },
    });
  }
  ~TestWorkAreas() { SetFieldAccess(std::move(previous_)); }

  // Seeds and inspects fields directly, past the hook. A field that does not exist yet is created
  // as NIL, so a mistyped name in a test would add a field. An empty alias means the current work
  // area.
  Usual& Field(Symbol alias, Symbol field) { return fields_[{alias, field}]; }
  int reads = 0;

 private:
  struct Less {
    // Gives the map an order by alias name and then by field name. Both parts are needed, or
    // fields of the same name in two areas would share an entry.
    bool operator()(const std::pair<Symbol, Symbol>& a, const std::pair<Symbol, Symbol>& b) const {
      return std::pair(a.first.Name(), a.second.Name()) < std::pair(b.first.Name(), b.second.Name());
    }
  };
  std::map<std::pair<Symbol, Symbol>, Usual, Less> fields_;
  FieldResolver previous_;
};

TEST(ExprBinding, BareNamesAreFieldsOfTheCurrentWorkArea) {
  TestWorkAreas areas;
  areas.Field(Symbol(), "CUSTNAME"_sym) = Usual("Miller");
  areas.Field(Symbol(), "QTY"_sym) = Usual(2);
  areas.Field("ORDERS"_sym, "ITEM"_sym) = Usual("Pen");
  struct Case {
    const char* text;
    Usual want;
  };
  // Bare names and FIELD-> both look in the current area, while Orders-> looks in the named one.
  // Case does not matter, since the names become symbols: Orders->Item finds ORDERS and ITEM.
  for (const Case& c : std::vector<Case>{
           {"CUSTNAME", Usual("Miller")},
           {"custname + '/' + Orders->Item", Usual("Miller/Pen")},
           {"FIELD->QTY * 10", Usual(20)},
           {"UPPER(custname)", Usual("MILLER")},
       }) {
    SCOPED_TRACE(c.text);
    ForEachWay(c.text, {}, {}, [&](const Usual& got, const char* way) {
      EXPECT_TRUE(Same(got, c.want)) << way << ": " << Show(got);
    });
  }
  // A parameter of the same name hides the field.
  const std::vector<Usual> args{Usual(5)};
  // The field holds 2 at this point, so a result of 5 can only come from the parameter.
  EXPECT_TRUE(Same(CompileBody("QTY", {"qty"})->Eval(args), Usual(5)));
  // Assignments write through the hook.
  Ref<CodeBlock> bump = CompileBody("QTY := QTY + 1, ORDERS->ITEM := 'Ink'", {});
  // A comma list gives the value of its last expression, here the text assigned to ITEM; the new
  // QTY, 2 + 1 = 3, is checked in the area itself.
  EXPECT_TRUE(Same(Eval(bump), Usual("Ink")));
  EXPECT_TRUE(Same(areas.Field(Symbol(), "QTY"_sym), Usual(3)));
  EXPECT_TRUE(Same(areas.Field("ORDERS"_sym, "ITEM"_sym), Usual("Ink")));
  // Read on every evaluation, never cached.
  areas.reads = 0;
  Ref<CodeBlock> read = CompileBody("QTY", {});
  Eval(read);
  areas.Field(Symbol(), "QTY"_sym) = Usual(8);
  EXPECT_TRUE(Same(Eval(read), Usual(8)));
  // Two evaluations make two reads, so compiling reads nothing and the second evaluation does not
  // reuse the first value.
  EXPECT_EQ(areas.reads, 2);
  // Unknown fields and areas name themselves.
  const HostError missing = RunFailure("NOSUCH");
  EXPECT_EQ(missing.Kind(), ErrorKind::NoVariable);
  EXPECT_NE(missing.Description().find("NOSUCH"), std::string::npos);
  const HostError otherArea = RunFailure("CUSTOMER->CUSTNAME");
  EXPECT_EQ(otherArea.Kind(), ErrorKind::NoVariable);
  // For a named area the message includes the alias, so the caller can tell which area was
  // searched.
  EXPECT_NE(otherArea.Description().find("CUSTOMER->CUSTNAME"), std::string::npos);
  EXPECT_EQ(RunFailure("NOSUCH := 1").Kind(), ErrorKind::NoVariable);
}

TEST(ExprBinding, AHookErrorReachesTheCaller) {
  // The reader throws instead of answering false, and there is no writer, so the two failures
  // below can be told apart.
  FieldResolver previous = SetFieldAccess({
      [](Symbol, Symbol, Usual&) -> bool { throw HostError(ErrorKind::Data, "table closed"); },
      nullptr,
  });
  // The hook's own error must arrive as it is, not replaced by NoVariable.
  EXPECT_EQ(RunFailure("CUSTNAME").Kind(), ErrorKind::Data);
  EXPECT_EQ(RunFailure("CUSTNAME := 1").Kind(), ErrorKind::NoVariable);  // no writer
  SetFieldAccess(std::move(previous));
}

int g_sideEffects = 0;

Usual SideEffect(Args args) {
  // Counted before the check that may throw, so a call that raises is counted too.
  ++g_sideEffects;
  // A call without an argument raises. Operands that must be skipped are written that way, so
  // evaluating one by mistake fails at once and not only in the count.
  if (Arg(args, 0).IsNil()) throw HostError(ErrorKind::Argument, "evaluated", "EXPRTESTTOUCH");
  return Arg(args, 0);
}

TEST(ExprBinding, OnlyTheOperandsThatDecideRun) {
  // The registration outlasts the test, so a repeated run in the same process would find the name
  // already there.
  if (!FindFunction("EXPRTESTTOUCH")) {
    RegisterFunction({String2Symbol("EXPRTESTTOUCH"), 0, 1, false, &SideEffect});
  }
  struct Case {
    const char* text;
    Usual want;
    // A negative count marks the row that must raise; its want is not used.
    int touches;  // how often EXPRTESTTOUCH ran
  };
  // .AND. binds tighter than .OR., so in the fourth row the whole right side is skipped. An IIF
  // without a third argument gives NIL when its condition is false.
  for (const Case& c : std::vector<Case>{
           {".F. .AND. EXPRTESTTOUCH()", Usual(false), 0},
           {".T. .OR. EXPRTESTTOUCH()", Usual(true), 0},
           {".F. .AND. EXPRTESTTOUCH() .AND. EXPRTESTTOUCH()", Usual(false), 0},
           {".T. .OR. EXPRTESTTOUCH() .AND. EXPRTESTTOUCH()", Usual(true), 0},
           {".T. .AND. EXPRTESTTOUCH(.F.)", Usual(false), 1},
           {".F. .OR. EXPRTESTTOUCH(.T.)", Usual(true), 1},
           {"IIF(.T., 1, EXPRTESTTOUCH())", Usual(1), 0},
           {"IIF(.F., EXPRTESTTOUCH(), 2)", Usual(2), 0},
           {"IF(1 > 2, EXPRTESTTOUCH(), EXPRTESTTOUCH(3))", Usual(3), 1},
           {"IIF(.F., EXPRTESTTOUCH())", Usual(), 0},
           {"EVAL({|| EXPRTESTTOUCH()}) , 1", Usual(), -1},
       }) {
    SCOPED_TRACE(c.text);
    if (c.touches < 0) {  // the control case: the raising side runs when it is reached
      g_sideEffects = 0;
      EXPECT_THROW(Eval(CompileBody(c.text, {})), HostError);
      // Shows that the function does run and count when reached; without this, the zeros expected
      // in the other rows would prove little.
      EXPECT_EQ(g_sideEffects, 1);
      continue;
    }
    // Set back for each row, because the count covers all evaluations of one text.
    g_sideEffects = 0;
    ForEachWay(c.text, {}, {}, [&](const Usual& got, const char* way) {
      EXPECT_TRUE(Same(got, c.want)) << way << ": " << Show(got);
    });
    EXPECT_EQ(g_sideEffects, 5 * c.touches);  // ForEachWay evaluates five times
  }
}

}  // namespace
}  // namespace tabrix
