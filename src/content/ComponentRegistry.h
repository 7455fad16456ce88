#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/FieldCodec.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace hoopfall {

/// Knows every component type that content can name: how to add it to an object and the
/// table of its tunable fields, so a segment template (or `--set`) can set any of them by name.
class ComponentRegistry {
  public:
    using Setter =
        std::function<void(platform::Component&, const nlohmann::json&, const BuildContext&)>;
    struct Field {
        std::string name;
        Setter set;
    };
    struct Entry {
        std::string type;
        std::function<platform::Component&(platform::GameObject&)> add;
        std::function<platform::Component*(platform::GameObject&)> find;
        std::vector<Field> fields;
        const Field* FindField(std::string_view name) const;
    };

    /// Adds field rows to one entry: `.Field("duration", &Mover::duration)` for a data member,
    /// `.Property("size", setter)` for a value set through an operation, `.Custom("play",
    /// setter)` for a value whose check needs the component (the setter reads the JSON itself).
    template <class T>
    class EntryBuilder {
      public:
        explicit EntryBuilder(Entry& entry) : entry_(entry) {}
        template <class Owner, class V>
        EntryBuilder& Field(std::string name, V Owner::*member) {
            entry_.fields.push_back(
                {std::move(name), [member](platform::Component& c, const nlohmann::json& j,
                                           const BuildContext& ctx) {
                     FieldCodec<V>::Read(j, ctx, static_cast<T&>(c).*member);
                 }});
            return *this;
        }
        template <class V>
        EntryBuilder& Property(std::string name, std::function<void(T&, V)> set) {
            entry_.fields.push_back(
                {std::move(name),
                 [set](platform::Component& c, const nlohmann::json& j, const BuildContext& ctx) {
                     V value{};
                     FieldCodec<V>::Read(j, ctx, value);
                     set(static_cast<T&>(c), value);
                 }});
            return *this;
        }

        EntryBuilder& Custom(
            std::string name,
            std::function<void(T&, const nlohmann::json&, const BuildContext&)> set) {
            entry_.fields.push_back(
                {std::move(name),
                 [set](platform::Component& c, const nlohmann::json& j, const BuildContext& ctx) {
                     set(static_cast<T&>(c), j, ctx);
                 }});
            return *this;
        }

      private:
        Entry& entry_;
    };

    static ComponentRegistry& Global();

    /// Registers type T under `type` (its class name).
    template <class T>
    EntryBuilder<T> Register(std::string type) {
        Entry& e = entries_[type];
        e.type = type;
        e.fields.clear();
        e.add = [](platform::GameObject& o) -> platform::Component& { return o.AddComponent<T>(); };
        e.find = [](platform::GameObject& o) -> platform::Component* {
            return o.GetComponent<T>();
        };
        return EntryBuilder<T>(e);
    }
    const Entry* Find(std::string_view type) const;
    std::vector<std::string> typeNames() const;

    /// Sets `component`'s field `field` (of registered type `type`) from `value`; throws
    /// ContentError (naming ctx.file and ctx.path) for an unknown field or a wrong value.
    void SetField(std::string_view type, platform::Component& component, std::string_view field,
                  const nlohmann::json& value, const BuildContext& ctx) const;

  private:
    std::map<std::string, Entry, std::less<>> entries_;
};

/// Fills the global registry with every component type of the game (once).
void RegisterGameComponents();
/// Adds the moving pieces and hazards of a segment (movers, lasers, pendulum...) to `registry`.
void RegisterPieceComponents(ComponentRegistry& registry);
/// Adds the UI canvas components and every screen with its controls to `registry`.
void RegisterScreenComponents(ComponentRegistry& registry);

}  // namespace hoopfall
