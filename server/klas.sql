-- The class database of Hoofdrekenen on a school's PostgreSQL: the judged minutes
-- delivered by the trainers of the school's computers, and the class lists.
--
-- Apply it as the database's owner (or a superuser), to an empty database and again
-- after every upgrade of the program; it makes what is missing and migrates an
-- older schema, and it may be run any number of times:
--
--   psql "service=NAME" -f /usr/share/hoofdrekenen/klas.sql
--
-- It makes two group roles, neither of which can log in. Give every trainer
-- computer's login role the first and every teacher's the second, for example:
--
--   CREATE ROLE computer_lokaal12 LOGIN IN ROLE hoofdrekenen_trainer;
--   CREATE ROLE juf_anna LOGIN IN ROLE hoofdrekenen_teacher;
--   \password computer_lokaal12
--   \password juf_anna
--
-- (psql's \password asks for the password and sends it hashed, so it lands in no
-- history file or server log.)
--
--   hoofdrekenen_trainer  adds minutes and reads the class lists; it can read,
--                         change or delete no minute, and change no class list.
--   hoofdrekenen_teacher  reads and deletes minutes, keeps the class lists (adds,
--                         renames and removes children), and renames a child in
--                         its minutes (the column child alone: it changes nothing
--                         else of a minute and adds none).
--
-- A teacher keeps the class list in the overview (hoofdrekenen --overzicht,
-- "Klaslijst"), which also reads a file of the school's administration. An
-- administrator may fill it from the school's export, one "class;name" per line:
--
--   \copy pupil (class_name, name) FROM 'groep4b.csv' WITH (FORMAT csv, DELIMITER ';')
\set ON_ERROR_STOP on
SET client_min_messages = warning;

BEGIN;

-- The version of this schema: `version` is the schema's, `writers_from` the oldest
-- version a trainer must know to deliver to it (a change that old trainers can
-- still write to leaves it as it is).
CREATE TABLE IF NOT EXISTS klas_schema (
    version integer NOT NULL,
    writers_from integer NOT NULL,
    single boolean PRIMARY KEY DEFAULT true CHECK (single)
);
-- Two administrators applying it at once take turns.
LOCK TABLE klas_schema IN SHARE ROW EXCLUSIVE MODE;

DO $roles$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'hoofdrekenen_trainer') THEN
        CREATE ROLE hoofdrekenen_trainer NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'hoofdrekenen_teacher') THEN
        CREATE ROLE hoofdrekenen_teacher NOLOGIN;
    END IF;
END
$roles$;

DO $migrate$
DECLARE
    known constant integer := 2;  -- the newest version this file makes
    found integer := coalesce((SELECT version FROM klas_schema), 0);
BEGIN
    IF found > known THEN
        RAISE EXCEPTION 'this database holds version % of the Hoofdrekenen class schema, newer than this klas.sql (%); '
                        'apply the klas.sql of the newer program', found, known;
    END IF;

    -- 0 -> 1: the judged minutes and the class lists.
    IF found < 1 THEN
        CREATE TABLE judged_minute (
            id uuid PRIMARY KEY,               -- made by the trainer; a second delivery changes nothing
            at timestamptz NOT NULL,           -- when the pencil was shown
            at_offset integer NOT NULL         -- the trainer's offset from UTC then, in seconds
                CHECK (at_offset BETWEEN -64800 AND 64800),
            child text NOT NULL CHECK (char_length(child) BETWEEN 1 AND 200),
            class_name text NOT NULL CHECK (char_length(class_name) BETWEEN 1 AND 200),
            drill text NOT NULL CHECK (char_length(drill) <= 100),          -- the drill window's name
            caption text NOT NULL CHECK (char_length(caption) <= 100),      -- its menu button's caption
            right_answers integer NOT NULL,
            judgement text NOT NULL CHECK (char_length(judgement) <= 100),  -- the text on the pencil
            band smallint NOT NULL,                                         -- 1 (best) to 9
            exercises_made integer NOT NULL,
            computer text NOT NULL CHECK (char_length(computer) <= 255),    -- the computer that kept it
            arrived timestamptz NOT NULL DEFAULT now()                      -- when the server took it
        );
        -- The overview: a class's children, and one child's minutes in time order.
        CREATE INDEX judged_minute_by_child ON judged_minute (class_name, child, at);

        CREATE TABLE pupil (
            class_name text NOT NULL CHECK (char_length(class_name) BETWEEN 1 AND 200),
            name text NOT NULL CHECK (char_length(name) BETWEEN 1 AND 200),
            PRIMARY KEY (class_name, name)
        );
        INSERT INTO klas_schema (version, writers_from) VALUES (1, 1);
    END IF;
    -- 1 -> 2: the teachers rename a child in the minutes too (the right is granted
    -- below). Trainers of version 1 deliver as before, so writers_from stays 1.
    IF found < 2 THEN
        UPDATE klas_schema SET version = 2;
    END IF;
    -- A later version adds its step here: IF found < 3 THEN ... UPDATE klas_schema ... END IF;
END
$migrate$;

-- The rights, set afresh on every run: no one but these roles (and the owner)
-- reaches the tables.
REVOKE ALL ON klas_schema, judged_minute, pupil FROM PUBLIC;
REVOKE ALL ON klas_schema, judged_minute, pupil FROM hoofdrekenen_trainer, hoofdrekenen_teacher;
GRANT SELECT ON klas_schema TO hoofdrekenen_trainer, hoofdrekenen_teacher;
-- The trainers add minutes (every column but the arrival, which is the server's)
-- and read the class lists. They add with INSERT ... ON CONFLICT DO NOTHING, which
-- needs no more than this; the id must stay the minutes' only unique key, since
-- any conflict is taken for a minute delivered before.
GRANT INSERT (id, at, at_offset, child, class_name, drill, caption, right_answers, judgement, band,
              exercises_made, computer) ON judged_minute TO hoofdrekenen_trainer;
GRANT SELECT ON pupil TO hoofdrekenen_trainer;
-- The teachers read and delete minutes and keep the class lists; renaming a child
-- renames her minutes in the same transaction, so they may change the column child
-- of a minute and nothing else (from version 2).
GRANT SELECT, DELETE ON judged_minute TO hoofdrekenen_teacher;
GRANT UPDATE (child) ON judged_minute TO hoofdrekenen_teacher;
GRANT SELECT, INSERT, UPDATE, DELETE ON pupil TO hoofdrekenen_teacher;

COMMIT;
