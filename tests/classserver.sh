#!/usr/bin/env bash
# The tests of a class's server against a real PostgreSQL: starts a throwaway
# cluster of its own and runs the Qt Test program against it, then stops it, also
# when the test is interrupted or killed.
#
#   bash tests/classserver.sh TST_CLASSSERVER [test functions...]
#
# The cluster: initdb in a scratch folder (as the unprivileged user nobody when run
# as root, since initdb refuses root), a Unix socket in that folder and a free port
# on 127.0.0.1 only, TLS with a certificate authority and server certificate made
# here (the trainers connect with sslmode=verify-full), scram-sha-256 passwords for
# every role, no unencrypted TCP. The database "klas" gets klas.sql, applied twice
# (it must be re-runnable), and the login roles the tests use:
#
#   service klas         trainer_lokaal   IN ROLE hoofdrekenen_trainer (TLS, verify-full)
#   service klas-juf     juf_anna         IN ROLE hoofdrekenen_teacher (TLS, verify-full)
#   service klas-fout    trainer_fout     IN ROLE hoofdrekenen_trainer, a wrong password in .pgpass
#   service klas-zonder  zonder_rechten   in no role
#   service klas-vreemd  trainer_lokaal, checking the server against another authority
#   service klas-zonder-tls  trainer_lokaal without TLS (sslmode=disable)
#   service klas-admin   klasadmin        the cluster's superuser (Unix socket)
#
# The services are in a pg_service.conf and the passwords in a .pgpass (mode 0600),
# both in the scratch folder and named to libpq by PGSERVICEFILE and PGPASSFILE.
# The test program controls the server with "$CLASS_SERVER start|stop|kill" (kill:
# SIGKILL to the postmaster) and finds klas.sql in $HOOFDREKENEN_KLAS_SQL.
set -euo pipefail
program="$1"
shift
here="$(cd "$(dirname "$0")" && pwd)"
klas_sql="$here/../server/klas.sql"

bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
  echo "classserver.sh: PostgreSQL's server is not installed (Debian package postgresql)." >&2
  exit 1
fi

scratch="$(mktemp -d /tmp/hoofdrekenen-klas.XXXXXX)"
chmod 755 "$scratch"
data="$scratch/data"
run="$scratch/run"
tls="$scratch/tls"
mkdir -p "$data" "$run" "$tls" "$scratch/client"
as_server=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$data" "$run" "$tls"
  as_server=(runuser -u nobody --)
fi

stop_server() {
  if [ -f "$data/postmaster.pid" ]; then
    "${as_server[@]}" "$bin/pg_ctl" -D "$data" -m immediate -w -t 20 stop >/dev/null 2>&1 || true
  fi
}
cleanup() {
  trap - EXIT INT TERM HUP
  stop_server
  [ -n "${guard:-}" ] && kill "$guard" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
trap 'cleanup; exit 130' INT TERM HUP
# Should this script itself be killed (SIGKILL, no trap runs), a guard that
# outlives it stops the server and removes the scratch folder.
(
  trap '' INT TERM HUP
  while kill -0 $$ 2>/dev/null; do sleep 1; done
  if [ -f "$data/postmaster.pid" ]; then
    "${as_server[@]}" "$bin/pg_ctl" -D "$data" -m immediate -w -t 20 stop >/dev/null 2>&1 || true
  fi
  rm -rf "$scratch"
) </dev/null >/dev/null 2>&1 &
guard=$!

# A certificate authority of the test's own, and the server's certificate for
# localhost and 127.0.0.1 signed by it.
(
  cd "$tls"
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
    -subj "/CN=Hoofdrekenen test authority" -keyout ca.key -out ca.crt 2>/dev/null
  openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes \
    -subj "/CN=localhost" -keyout server.key -out server.csr 2>/dev/null
  printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\n' >san.cnf
  openssl x509 -req -in server.csr -CA ca.crt -CAkey ca.key -CAcreateserial -days 2 \
    -extfile san.cnf -out server.crt 2>/dev/null
  # An authority the computers do not know: a server it vouches for is not trusted.
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 \
    -subj "/CN=Another authority" -keyout other.key -out other.crt 2>/dev/null
  chmod 600 server.key ca.key other.key
  [ "$(id -u)" -eq 0 ] && chown nobody server.key server.crt
  true
)

password() { openssl rand -hex 16; }
admin_password="$(password)"
printf '%s\n' "$admin_password" >"$scratch/pwfile"
chmod 644 "$scratch/pwfile"
"${as_server[@]}" "$bin/initdb" -D "$data" -U klasadmin --pwfile="$scratch/pwfile" -A scram-sha-256 \
  -E UTF8 --locale=C.UTF-8 --no-sync >"$scratch/initdb.log" 2>&1 || { cat "$scratch/initdb.log" >&2; exit 1; }
rm -f "$scratch/pwfile"

cat >"$data/pg_hba.conf" <<HBA
local     all all                scram-sha-256
hostssl   all all 127.0.0.1/32   scram-sha-256
hostnossl all all 127.0.0.1/32   reject
HBA

# A free port on the loopback address.
for attempt in $(seq 1 50); do
  port=$((20000 + RANDOM % 20000))
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || break
done

cat >>"$data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
port = $port
unix_socket_directories = '$run'
ssl = on
ssl_cert_file = '$tls/server.crt'
ssl_key_file = '$tls/server.key'
max_connections = 120
shared_buffers = 32MB
fsync = off
log_min_messages = warning
log_connections = on
CONF

# The control the test program uses.
cat >"$scratch/server" <<CTL
#!/usr/bin/env bash
# start | stop (immediate) | kill (SIGKILL to the postmaster)
set -u
case "\$1" in
  start)
    for try in 1 2 3 4 5 6 7 8 9 10; do
      ${as_server[*]} "$bin/pg_ctl" -D "$data" -l "$run/server.log" -w -t 30 start >/dev/null 2>&1 && exit 0
      sleep 0.5
    done
    exit 1 ;;
  stop)
    ${as_server[*]} "$bin/pg_ctl" -D "$data" -m immediate -w -t 30 stop >/dev/null 2>&1 ;;
  kill)
    pid="\$(head -n 1 "$data/postmaster.pid")"
    kill -9 "\$pid"
    while kill -0 "\$pid" 2>/dev/null; do sleep 0.05; done ;;
  *) echo "usage: server start|stop|kill" >&2; exit 2 ;;
esac
CTL
chmod 755 "$scratch/server"
"$scratch/server" start || { cat "$run/server.log" >&2; exit 1; }

trainer_password="$(password)"
teacher_password="$(password)"
wrong_password="$(password)"
zonder_password="$(password)"
client="$scratch/client"
cat >"$client/pg_service.conf" <<SERVICES
[klas-admin]
host=$run
port=$port
dbname=klas
user=klasadmin

[klas]
host=localhost
hostaddr=127.0.0.1
port=$port
dbname=klas
user=trainer_lokaal
sslmode=verify-full
sslrootcert=$tls/ca.crt

[klas-juf]
host=localhost
hostaddr=127.0.0.1
port=$port
dbname=klas
user=juf_anna
sslmode=verify-full
sslrootcert=$tls/ca.crt

[klas-fout]
host=localhost
hostaddr=127.0.0.1
port=$port
dbname=klas
user=trainer_fout
sslmode=verify-full
sslrootcert=$tls/ca.crt

[klas-vreemd]
host=localhost
hostaddr=127.0.0.1
port=$port
dbname=klas
user=trainer_lokaal
sslmode=verify-full
sslrootcert=$tls/other.crt

[klas-zonder-tls]
host=localhost
hostaddr=127.0.0.1
port=$port
dbname=klas
user=trainer_lokaal
sslmode=disable

[klas-zonder]
host=localhost
hostaddr=127.0.0.1
port=$port
dbname=klas
user=zonder_rechten
sslmode=verify-full
sslrootcert=$tls/ca.crt
SERVICES
(
  umask 077
  cat >"$client/pgpass" <<PASS
*:*:*:klasadmin:$admin_password
*:*:*:trainer_lokaal:$trainer_password
*:*:*:juf_anna:$teacher_password
*:*:*:trainer_fout:$wrong_password
*:*:*:zonder_rechten:$zonder_password
PASS
)
export PGSERVICEFILE="$client/pg_service.conf" PGPASSFILE="$client/pgpass"
# No stray settings of the caller's.
unset PGHOST PGPORT PGUSER PGDATABASE PGPASSWORD PGSERVICE PGSSLMODE

psql_admin() { psql "service=klas-admin" -X -q -v ON_ERROR_STOP=1 "$@"; }
psql "service=klas-admin dbname=postgres" -X -q -c "CREATE DATABASE klas" >/dev/null
# Twice: the schema must be re-runnable.
psql_admin -f "$klas_sql"
psql_admin -f "$klas_sql"
# The login roles, their passwords on standard input, never on a command line.
psql_admin >/dev/null <<SQL
CREATE ROLE trainer_lokaal LOGIN PASSWORD '$trainer_password' IN ROLE hoofdrekenen_trainer;
CREATE ROLE juf_anna LOGIN PASSWORD '$teacher_password' IN ROLE hoofdrekenen_teacher;
CREATE ROLE trainer_fout LOGIN PASSWORD '$(password)' IN ROLE hoofdrekenen_trainer;
CREATE ROLE zonder_rechten LOGIN PASSWORD '$zonder_password';
SQL

export CLASS_SERVER="$scratch/server" CLASS_SERVER_LOG="$run/server.log" CLASS_SCRATCH="$scratch"
export HOOFDREKENEN_KLAS_SQL="$klas_sql"
# Retries come at most a second apart here, not five minutes.
export HOOFDREKENEN_DELIVERY_PAUSE_MS=1000
status=0
"$program" "$@" || status=$?
exit "$status"
