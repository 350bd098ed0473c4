// The run-time stand-in's variant values, components and their text form, and the converter registry.
#include "System.Bindings.Outputs.h"
#include "System.Character.h"
#include "System.Classes.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using Sys::string;
using Sys::TValue;

namespace {

// A component with one property of each type; Count has a default and is written only when changed.
class TSample : public Sys::TComponent {
public:
    // The text form writes this name after the object's name, and reading looks it up among the
    // registered factories, so it must match the string passed to RegisterClass.
    std::string ClassName() const override { return "TSample"; }
    // The table is built once in a function-local static and returned by reference. Each getter
    // and setter casts the component back to TSample, so the table may only be used with TSample
    // objects. Count's fourth element is its default: writing leaves out a value equal to it,
    // which is why Root's Count of 0 is absent from the expected text while Child's -7 is written.
    const std::vector<Sys::TPropertyInfo>& Properties() const override {
        static const std::vector<Sys::TPropertyInfo> properties = {
            {"Caption", Sys::TPropertyType::String,
             [](const TComponent& C) { return TValue::From(static_cast<const TSample&>(C).Caption); },
             [](TComponent& C, const TValue& V) { static_cast<TSample&>(C).Caption = V.AsString(); }},
            {"Enabled", Sys::TPropertyType::Boolean,
             [](const TComponent& C) { return TValue::From(static_cast<const TSample&>(C).Enabled); },
             [](TComponent& C, const TValue& V) { static_cast<TSample&>(C).Enabled = V.AsBoolean(); }},
            {"Count", Sys::TPropertyType::Integer,
             [](const TComponent& C) { return TValue::From(static_cast<const TSample&>(C).Count); },
             [](TComponent& C, const TValue& V) { static_cast<TSample&>(C).Count = V.AsInteger(); },
             TValue::From(int64_t(0))},
        };
        return properties;
    }
    string Caption;
    // Enabled has no default in the table, so False is written as well as True, as Root's block
    // shows.
    bool Enabled = false;
    int64_t Count = 0;
};

// A component with an enumeration and a set, written by their identifiers. Colour has a default.
class TChoices : public Sys::TComponent {
public:
    std::string ClassName() const override { return "TChoices"; }
    // Names lists identifiers in order. An enumeration's value is an index into them, so Colour 2
    // is Blue. A set's bit i stands for Names[i], so Sides 0b1001 is Left and Bottom.
    const std::vector<Sys::TPropertyInfo>& Properties() const override {
        static const std::vector<Sys::TPropertyInfo> properties = {
            {.Name = "Colour",
             .Type = Sys::TPropertyType::Enumeration,
             .Get = [](const TComponent& C) { return TValue::From(static_cast<const TChoices&>(C).Colour); },
             .Set = [](TComponent& C, const TValue& V) { static_cast<TChoices&>(C).Colour = V.AsInteger(); },
             .Default = TValue::From(int64_t(0)),
             .Names = {"Red", "Green", "Blue"}},
            {.Name = "Sides",
             .Type = Sys::TPropertyType::Set,
             .Get = [](const TComponent& C) { return TValue::From(static_cast<const TChoices&>(C).Sides); },
             .Set = [](TComponent& C, const TValue& V) { static_cast<TChoices&>(C).Sides = V.AsInteger(); },
             .Names = {"Left", "Top", "Right", "Bottom"}},
        };
        return properties;
    }
    // Valid values are 0 to 2, one for each Colour name; 3 makes writing fail an assertion, as a
    // later test shows.
    int64_t Colour = 0;
    // A bit mask over Left, Top, Right and Bottom from bit 0 upward; any bit above bit 3 has no
    // identifier.
    int64_t Sides = 0;
};

// Registers both classes for one test's scope and unregisters them in the destructor. Reading can
// then create the classes a form names, and the shared registry is left as it was found. A form
// naming an unregistered class raises EReadError, as the TNothing case shows.
struct TRegisterSample {
    TRegisterSample() {
        Sys::RegisterClass("TSample", [] { return std::make_unique<TSample>(); });
        Sys::RegisterClass("TChoices", [] { return std::make_unique<TChoices>(); });
    }
    ~TRegisterSample() {
        Sys::UnRegisterClass("TSample");
        Sys::UnRegisterClass("TChoices");
    }
};

} // namespace

// Casts between kinds are strict: a string becomes neither a Boolean nor a date, a Boolean does
// not become a string, and an empty value gives no date, each raising EInvalidCast. An integer
// does widen to float. FromDate drops the fraction, so 45000.75 reads back as 45000.0, while
// FromDateTime keeps it.
TEST(PlatformValue, KindsAndCasts) {
    EXPECT_TRUE(TValue().IsEmpty());
    EXPECT_EQ(TValue::From(true).AsBoolean(), true);
    EXPECT_EQ(TValue::From(string(u"x")).AsString(), u"x");
    EXPECT_EQ(TValue::FromDate(45000.75).AsDateTime(), 45000.0);
    EXPECT_EQ(TValue::FromDateTime(45000.75).AsDateTime(), 45000.75);
    EXPECT_EQ(TValue::From(int64_t(3)).AsFloat(), 3.0);
    EXPECT_THROW(TValue::From(string(u"1")).AsBoolean(), Sys::EInvalidCast);
    EXPECT_THROW(TValue::From(true).AsString(), Sys::EInvalidCast);
    EXPECT_THROW(TValue::From(string(u"2024")).AsDateTime(), Sys::EInvalidCast);
    EXPECT_THROW(TValue().AsDateTime(), Sys::EInvalidCast);
}

// Accepted are true and false in any letter case, and numbers, where zero is false and any other
// number, such as -2.5, is true. A leading blank, trailing characters, words like yes, nan and the
// empty string all fail.
TEST(PlatformValue, TryStrToBool) {
    struct TCase {
        const char16_t* Text;
        bool Ok, Value;
    } cases[] = {
        {u"true", true, true},  {u"FALSE", true, false}, {u"True", true, true},  {u"0", true, false},
        {u"-2.5", true, true},  {u"", false, false},     {u"yes", false, false}, {u" true", false, false},
        {u"nan", false, false}, {u"1x", false, false},
    };
    for (const TCase& c : cases) {
        // Starts from the opposite of the expected result, so a parse that leaves value untouched
        // cannot pass by chance.
        bool value = !c.Value;
        EXPECT_EQ(Sys::TryStrToBool(c.Text, value), c.Ok) << Sys::StringToUtf8(c.Text);
        if (c.Ok) {
            EXPECT_EQ(value, c.Value) << Sys::StringToUtf8(c.Text);
        }
    }
}

// Writing nests an owned component's block inside its owner's, two spaces deeper per level, with
// properties in table order. A single quote inside a string is doubled, and characters outside
// printable ASCII, the line feed included, go outside the quotes as #code.
TEST(PlatformComponents, TextFormRoundTrip) {
    // Must outlive the read below, which creates the components through the registry.
    TRegisterSample registered;
    TSample root;
    root.Name = u"Root";
    root.Caption = u"it's";
    // InsertComponent takes ownership and returns a raw pointer, which stays valid only while root
    // lives.
    auto* child = static_cast<TSample*>(root.InsertComponent(std::make_unique<TSample>()));
    child->Name = u"Child";
    child->Caption = u"سلام x\n";
    child->Enabled = true;
    child->Count = -7;
    const std::string text = Sys::WriteComponentText(root);
    EXPECT_EQ(text, "object Root: TSample\n"
                    "  Caption = 'it''s'\n"
                    "  Enabled = False\n"
                    "  object Child: TSample\n"
                    "    Caption = #1587#1604#1575#1605' x'#10\n"
                    "    Enabled = True\n"
                    "    Count = -7\n"
                    "  end\n"
                    "end\n");
    // Writing the result again must give the same text byte for byte. The child must be found by
    // name, owned by the new root, and have its caption decoded from the character codes.
    const auto back = Sys::ReadComponentText(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Sys::WriteComponentText(*back), text);
    const auto* readChild = static_cast<const TSample*>(back->FindComponent(u"Child"));
    ASSERT_NE(readChild, nullptr);
    EXPECT_EQ(readChild->Owner(), back.get());
    EXPECT_EQ(readChild->Caption, child->Caption);
}

// Each case must raise EReadError. The cases are: empty input, an unknown class or property, a
// value of the wrong kind, an unterminated string, the character code #99999, a missing or extra
// end, and a missing colon. Enumerations fail on an unknown identifier or a number or string in
// place of one. Sets fail without brackets or commas, on an empty member, on a name from another
// list, and on an unclosed bracket.
TEST(PlatformComponents, MalformedFormsRaise) {
    TRegisterSample registered;
    const char* cases[] = {
        "",
        "object A: TNothing\nend\n",
        "object A: TSample\n  Colour = 'x'\nend\n",
        "object A: TSample\n  Enabled = 'x'\nend\n",
        "object A: TSample\n  Caption = True\nend\n",
        "object A: TSample\n  Caption = 'open\nend\n",
        "object A: TSample\n  Caption = #99999\nend\n",
        "object A: TSample\n  Count = x\nend\n",
        "object A: TSample\n  Caption = 'x'\n",
        "object A: TSample\nend\nend\n",
        "object A TSample\nend\n",
        "object A: TChoices\n  Colour = Purple\nend\n",
        "object A: TChoices\n  Colour = 1\nend\n",
        "object A: TChoices\n  Colour = 'Red'\nend\n",
        "object A: TChoices\n  Sides = Left\nend\n",
        "object A: TChoices\n  Sides = [Left Top]\nend\n",
        "object A: TChoices\n  Sides = [Left,]\nend\n",
        "object A: TChoices\n  Sides = [,]\nend\n",
        "object A: TChoices\n  Sides = [Middle]\nend\n",
        "object A: TChoices\n  Sides = [Red]\nend\n",
        "object A: TChoices\n  Sides = [Left\nend\n",
        "object A: TChoices\n  Sides = [Left",
    };
    for (const char* text : cases) EXPECT_THROW(Sys::ReadComponentText(text), Sys::EReadError) << text;
    // A hundred object headers that are never closed must also end in EReadError.
    std::string deep;
    for (int i = 0; i < 100; ++i) deep += "object A: TSample\n";
    EXPECT_THROW(Sys::ReadComponentText(deep), Sys::EReadError);
}

// An enumeration is written by identifier. A set is written as a bracketed, comma-separated list
// in Names order; 0b1111 lists all four members.
TEST(PlatformComponents, EnumerationsAndSetsByIdentifier) {
    TRegisterSample registered;
    TChoices root;
    root.Name = u"Root";
    auto* child = static_cast<TChoices*>(root.InsertComponent(std::make_unique<TChoices>()));
    child->Name = u"Child";
    child->Colour = 2;
    child->Sides = 0b1001;
    auto* all = static_cast<TChoices*>(root.InsertComponent(std::make_unique<TChoices>()));
    all->Name = u"All";
    all->Colour = 1;
    all->Sides = 0b1111;
    // The default colour is left out; a set without a default is written even when empty.
    const std::string text = Sys::WriteComponentText(root);
    EXPECT_EQ(text, "object Root: TChoices\n"
                    "  Sides = []\n"
                    "  object Child: TChoices\n"
                    "    Colour = Blue\n"
                    "    Sides = [Left, Bottom]\n"
                    "  end\n"
                    "  object All: TChoices\n"
                    "    Colour = Green\n"
                    "    Sides = [Left, Top, Right, Bottom]\n"
                    "  end\n"
                    "end\n");
    const auto back = Sys::ReadComponentText(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Sys::WriteComponentText(*back), text);
}

// Reading is more lenient than writing. Case is ignored, and members may come in any order,
// repeated, spaced or over several lines. Properties absent from the text keep their initial 0.
TEST(PlatformComponents, IdentifiersReadAsFormFilesWriteThem) {
    TRegisterSample registered;
    const struct {
        const char* Values;
        int64_t Colour, Sides;
    } cases[] = {
        {"Colour = Blue", 2, 0},
        {"Colour = bLUE", 2, 0},                   // identifiers ignore letter case
        {"Sides = [Bottom, Left]", 0, 0b1001},     // members in any order
        {"Sides = [ Top ,Top,top ]", 0, 0b0010},   // a member named twice is in once
        {"Sides = [Left,\n    Right]", 0, 0b0101}, // a long set goes on over lines
        {"Sides = [ ]", 0, 0},
        {"Colour = Green\n  Sides = [Right]", 1, 0b0100},
    };
    for (const auto& c : cases) {
        // Each case becomes the single property block of a minimal TChoices form.
        const std::string text = std::string("object A: TChoices\n  ") + c.Values + "\nend\n";
        const auto read = Sys::ReadComponentText(text);
        const auto& choices = static_cast<const TChoices&>(*read);
        EXPECT_EQ(choices.Colour, c.Colour) << c.Values;
        EXPECT_EQ(choices.Sides, c.Sides) << c.Values;
    }
}

// A value the declaration has no identifier for is the getter's fault: an assertion, not a form.
TEST(PlatformComponents, ValuesWithoutIdentifierAreProgrammingErrors) {
    // No registration is needed here: writing goes by the component's own property table.
    TChoices choices;
    // 3 is one past the last Colour name.
    choices.Colour = 3;
    EXPECT_ASSERTION(Sys::WriteComponentText(choices), "Assertion failure");
    choices.Colour = 0;
    // Bit 4 has no member among the four Sides names.
    choices.Sides = 0b10000;
    EXPECT_ASSERTION(Sys::WriteComponentText(choices), "Assertion failure");
}

// Converters are registered under a unique identifier with their input and output kinds. A second
// registration under the same identifier raises EListError, even with another name and a null
// function. The registry is shared, so the count of one Boolean-to-Boolean converter holds only if
// no other test leaves one registered, and the test unregisters at the end.
TEST(PlatformBindings, ConverterRegistry) {
    using F = Sys::TValueRefConverterFactory;
    F::RegisterConversion({u"Test.Not", u"Not", Sys::TValueKind::Boolean, Sys::TValueKind::Boolean,
                           [](const TValue& In, TValue& Out) { Out = TValue::From(!In.AsBoolean()); }});
    EXPECT_THROW(F::RegisterConversion(
                     {u"Test.Not", u"Again", Sys::TValueKind::Boolean, Sys::TValueKind::Boolean, nullptr}),
                 Sys::EListError);
    const Sys::TConverterDescription* found = F::FindConverter(u"Test.Not");
    ASSERT_NE(found, nullptr);
    TValue out;
    // The converter writes its result through the out parameter: Not of true gives false.
    found->Converter(TValue::From(true), out);
    EXPECT_EQ(out, TValue::From(false));
    EXPECT_EQ(F::Converters(Sys::TValueKind::Boolean, Sys::TValueKind::Boolean).size(), 1u);
    F::UnRegisterConversion(u"Test.Not");
    EXPECT_EQ(F::FindConverter(u"Test.Not"), nullptr);
}

namespace {

// A component with defined properties: "note" read and written by its own code, "legacy.size" read
// only; it records the order in which the components of a form are told they are loaded.
class TDefining : public Sys::TComponent {
public:
    std::string ClassName() const override { return "TDefining"; }
    // Each DefineProperty takes a name, a reader, an optional writer and a flag saying whether
    // there is data to write. note is written only when it is not empty.
    void DefineProperties(Sys::TFiler& Filer) override {
        Filer.DefineProperty(
            "note", [this](Sys::TReader& R) { Note = R.ReadString(); },
            [this](Sys::TWriter& W) { W.WriteString(Note); }, !Note.empty());
        // legacy.size has a reader but no writer, so a size read from a form is not written back
        // even though the flag is true.
        Filer.DefineProperty(
            "legacy.size", [this](Sys::TReader& R) { Size = R.ReadFloat(); }, nullptr, true);
        // Reads nothing: a form that holds it is malformed.
        Filer.DefineProperty(
            "idle", [](Sys::TReader&) {}, nullptr, false);
    }
    // Runs the base Loaded first, then records the component's name with its owner's, so the test
    // can check that the root comes first and the children follow in the order they were made.
    void Loaded() override {
        Sys::TComponent::Loaded();
        LoadedOrder().push_back(Sys::StringToUtf8(Name) +
                                (Owner() ? " in " + Sys::StringToUtf8(Owner()->Name) : ""));
    }
    // A function-local static shared by every TDefining; a test must clear it before reading a
    // form.
    static std::vector<std::string>& LoadedOrder() {
        static std::vector<std::string> order;
        return order;
    }
    string Note;
    double Size = 0;
};

// A component with a float, an event, and a Loaded that sees whether the form is whole.
class TEventful : public Sys::TComponent {
public:
    using TPing = Sys::TEvent<void(TEventful& Sender, int Count)>;
    std::string ClassName() const override { return "TEventful"; }
    // Size.Width is a dotted name backed by a float: the getter widens to double and the setter
    // narrows, so values read from text are rounded to float precision. MethodProperty builds
    // OnPing from the event member; in a form its value is the name of a method the root
    // publishes.
    const std::vector<Sys::TPropertyInfo>& Properties() const override {
        static const std::vector<Sys::TPropertyInfo> properties = {
            {.Name = "Size.Width",
             .Type = Sys::TPropertyType::Float,
             .Get =
                 [](const TComponent& C) {
                     return TValue::From(double(static_cast<const TEventful&>(C).Width));
                 },
             .Set = [](TComponent& C,
                       const TValue& V) { static_cast<TEventful&>(C).Width = float(V.AsFloat()); },
             .Default = TValue::From(0.0)},
            Sys::MethodProperty("OnPing", &TEventful::OnPing),
        };
        return properties;
    }
    void Loaded() override {
        // True only when loading has ended and the sibling Second already exists. For the nameless
        // child, made before Second, this holds only if Loaded waits for the whole form.
        LoadedWhole = !ComponentState().Contains(Sys::TComponentStateItem::csLoading) && Owner() &&
                      Owner()->FindComponent(u"Second");
    }
    // The root publishes the methods its form's events are bound to.
    std::any MethodAddress(const std::string& Name) const override {
        // Root1Ping returns a function of the event's signature that adds Count to Pings.
        // Root1Other returns one of another signature, so binding it fails the type check. Any
        // other name returns an empty any, which reading reports as method not found.
        if (Name == "Root1Ping")
            return std::function<void(TEventful&, int)>([this](TEventful&, int Count) { Pings += Count; });
        if (Name == "Root1Other") return std::function<void()>([] {});
        return {};
    }
    float Width = 0;
    TPing OnPing;
    bool LoadedWhole = false;
    // Mutable so the function handed out by the const MethodAddress can count.
    mutable int Pings = 0;
};

struct TRegisterEventful {
    TRegisterEventful() {
        Sys::RegisterClass("TEventful", [] { return std::make_unique<TEventful>(); });
    }
    ~TRegisterEventful() { Sys::UnRegisterClass("TEventful"); }
};

} // namespace

// Defined properties are read by their readers and written only by those that have a writer and data;
// the components of a form are loading until the whole form is read, then loaded in the order made.
TEST(PlatformComponents, DefinedProperties) {
    // Registered by hand here and unregistered at the end. The loaded order is cleared because it
    // persists across reads.
    Sys::RegisterClass("TDefining", [] { return std::make_unique<TDefining>(); });
    TDefining::LoadedOrder().clear();
    const std::string form = "object A: TDefining\n"
                             "  legacy.size = 1.5\n"
                             "  object B: TDefining\n"
                             "    note = 'x'#1587\n"
                             "  end\n"
                             "  object C: TDefining\n"
                             "  end\n"
                             "end\n";
    // B's note is a quoted part followed by a character code, which the reader joins into one
    // string.
    const auto root = Sys::ReadComponentText(form);
    const auto& a = static_cast<const TDefining&>(*root);
    EXPECT_EQ(a.Size, 1.5);
    EXPECT_EQ(static_cast<const TDefining*>(a.FindComponent(u"B"))->Note, u"x\u0633");
    // Loaded runs for every component, in creation order, only after the whole form is read, and
    // the root is no longer loading by then.
    EXPECT_EQ(TDefining::LoadedOrder(), (std::vector<std::string>{"A", "B in A", "C in A"}));
    EXPECT_FALSE(a.ComponentState().Contains(Sys::TComponentStateItem::csLoading));
    // legacy.size is dropped for lack of a writer, and C's empty note for lack of data; B's note
    // is kept.
    EXPECT_EQ(Sys::WriteComponentText(a), "object A: TDefining\n"
                                          "  object B: TDefining\n"
                                          "    note = 'x'#1587\n"
                                          "  end\n"
                                          "  object C: TDefining\n"
                                          "  end\n"
                                          "end\n");
    // Each must raise EReadError: a number for a string reader, a string for a float, a float too
    // large for double, idle whose reader takes no value, and a name nothing defines.
    for (const char* property :
         {"note = 5", "legacy.size = 'x'", "legacy.size = 1e999", "idle = 1", "other = 1"})
        EXPECT_THROW(Sys::ReadComponentText(std::string("object A: TDefining\n  ") + property + "\nend\n"),
                     Sys::EReadError)
            << property;
    Sys::UnRegisterClass("TDefining");
}

// Floats as the shortest text that reads back, objects without names, and events bound by name to the
// root's methods once the whole form is read; every component is told Loaded then.
TEST(PlatformComponents, FloatsNamelessObjectsAndEvents) {
    TRegisterEventful registered;
    // Reading accepts trailing zeros and exponents, so 2E1 is 20. The second object header has
    // only a class name, so that child gets no name.
    const std::string text = "object Root1: TEventful\n"
                             "  Size.Width = 1.500000000000000000\n"
                             "  object TEventful\n"
                             "    Size.Width = 2E1\n"
                             "    OnPing = Root1Ping\n"
                             "  end\n"
                             "  object Second: TEventful\n"
                             "  end\n"
                             "end\n";
    const auto root = Sys::ReadComponentText(text);
    auto& form = static_cast<TEventful&>(*root);
    // Components lists owned components in creation order, so index 0 is the nameless child.
    ASSERT_EQ(form.Components().size(), 2u);
    auto& nameless = static_cast<TEventful&>(*form.Components()[0]);
    EXPECT_EQ(form.Width, 1.5f);
    EXPECT_EQ(nameless.Width, 20.f);
    ASSERT_TRUE(nameless.OnPing);
    // Calls the bound Root1Ping on the root, adding 3 to Pings.
    nameless.OnPing(nameless, 3);
    EXPECT_EQ(form.Pings, 3);
    EXPECT_TRUE(nameless.LoadedWhole) << "Loaded before the form was whole";
    EXPECT_EQ(Sys::WriteComponentText(form), "object Root1: TEventful\n"
                                             "  Size.Width = 1.5\n"
                                             "  object TEventful\n"
                                             "    Size.Width = 20\n"
                                             "    OnPing = Root1Ping\n"
                                             "  end\n"
                                             "  object Second: TEventful\n"
                                             "  end\n"
                                             "end\n");
    // Code assigned to an event unbinds the method: nothing names it in a form.
    nameless.OnPing = [](TEventful&, int) {};
    // Writing a non-root component gives a block for it alone, with no indent, and the event now
    // writes nothing.
    EXPECT_EQ(Sys::WriteComponentText(nameless), "object TEventful\n  Size.Width = 20\nend\n");
}

// The messages must carry the line number and, for method errors, the component and property as
// A.OnPing. A method must be named by an identifier, not a quoted string. The root here is A, but
// MethodAddress still finds Root1Other, which then fails on its type.
TEST(PlatformComponents, MalformedFloatsAndMethodsRaise) {
    TRegisterEventful registered;
    const struct {
        const char* Text;
        const char* Message;
    } cases[] = {
        {"object A: TEventful\n  Size.Width = wide\nend\n", "line 2: a number is expected"},
        {"object A: TEventful\n  Size.Width = nan\nend\n", "line 2: a number is expected"},
        {"object A: TEventful\n  OnPing = 'Root1Ping'\nend\n", "line 2: a name is expected"},
        {"object A: TEventful\n  OnPing = Missing\nend\n", "line 2: A.OnPing: method Missing not found"},
        {"object A: TEventful\n  OnPing = Root1Other\nend\n",
         "line 2: A.OnPing: method Root1Other is not of the event's type"},
    };
    for (const auto& c : cases) {
        // Only an EReadError containing the expected text passes; any other exception escapes and
        // fails the test.
        try {
            Sys::ReadComponentText(c.Text);
            ADD_FAILURE() << "no error for " << c.Text;
        } catch (const Sys::EReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
        }
    }
}

// A class reference makes the class it names; the palette's registration goes to the designer, and
// without one it fails rather than vanish.
TEST(PlatformComponents, ClassReferencesAndThePalette) {
    TRegisterEventful registered;
    // FindClass returns a class reference whose Create makes a new instance. An unknown name
    // raises EClassNotFound, and so does Create on a default-constructed reference.
    const Sys::TComponentClass found = Sys::FindClass("TEventful");
    EXPECT_EQ(found.Create()->ClassName(), "TEventful");
    EXPECT_THROW(Sys::FindClass("TNothing"), Sys::EClassNotFound);
    EXPECT_THROW(Sys::TComponentClass().Create(), Sys::EClassNotFound);

    // Static so the lambda below can use it without capturing anything.
    static std::vector<std::pair<Sys::string, std::string>> registrations;
    registrations.clear();
    // With no procedure installed, RegisterComponents raises EComponentError rather than doing
    // nothing.
    Sys::RegisterComponentsProc = nullptr;
    EXPECT_THROW(Sys::RegisterComponents(u"Page", {found}), Sys::EComponentError);
    Sys::RegisterComponentsProc = [](const Sys::string& Page, std::span<const Sys::TComponentClass> Classes) {
        for (const Sys::TComponentClass& c : Classes) registrations.emplace_back(Page, c.ClassName);
    };
    // A reference without a factory raises EClassNotFound before any class reaches the procedure,
    // so none of the list is registered.
    EXPECT_THROW(Sys::RegisterComponents(u"Page", {found, Sys::TComponentClass{"TEmpty", nullptr}}),
                 Sys::EClassNotFound);
    EXPECT_TRUE(registrations.empty()) << "a registration with an empty class reference went half through";
    // Duplicates pass through as given. The procedure is global, so it is reset afterwards.
    Sys::RegisterComponents(u"Page", {found, found});
    Sys::RegisterComponentsProc = nullptr;
    EXPECT_EQ(registrations, (std::vector<std::pair<Sys::string, std::string>>{{u"Page", "TEventful"},
                                                                               {u"Page", "TEventful"}}));
}
